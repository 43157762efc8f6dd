/*
 * Builds the searchable index of a folder of EQ files. scan walks the tree and passes each regular
 * file to add, which takes the kind from the file's name, or from its first bytes for a .txt file
 * that shows one, and turns the name and its folders into word ids. All words pass through
 * foldText, so text to be matched against them has to be folded the same way. idOf gives each
 * distinct word one id, shared by names, joined pairs and folders.
 */
#include "ui/sounds/LibraryIndex.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace dsp_panel::library {

namespace {

// The plain letters of U+00C0 to U+017F, one a code point; '*' marks those of two letters or none, looked
// up in kSpecialLatin.
constexpr std::string_view kLatinBase = "aaaaaa*ceeeeiiii"
                                        "dnooooo*ouuuuy**"
                                        "aaaaaa*ceeeeiiii"
                                        "dnooooo*ouuuuy*y"
                                        "aaaaaaccccccccdd"
                                        "ddeeeeeeeeeegggg"
                                        "gggghhhhiiiiiiii"
                                        "ii**jjkkklllllll"
                                        "lllnnnnnnnnnoooo"
                                        "oo**rrrrrrssssss"
                                        "ssttttttuuuuuuuu"
                                        "uuuuwwyyyzzzzzzs";
constexpr char32_t kLatinFirst = 0x00C0;
// 0x0180 − 0x00C0 is 192, twelve rows of sixteen; a letter lost or added in the table would shift
// all that follow it.
static_assert(kLatinBase.size() == 0x0180 - kLatinFirst);

struct SpecialLatin {
    char32_t code;
    std::string_view text;  // empty: a separator
};
// Every '*' in kLatinBase needs an entry here, because foldText uses the search result without
// testing for the end.
constexpr SpecialLatin kSpecialLatin[] = {
    {0x00C6, "ae"}, {0x00E6, "ae"}, {0x00DE, "th"}, {0x00FE, "th"}, {0x00DF, "ss"}, {0x0132, "ij"},
    {0x0133, "ij"}, {0x0152, "oe"}, {0x0153, "oe"}, {0x00D7, ""},   {0x00F7, ""},
};

// The accents that a decomposed name (as some file systems store it) puts after its letter.
bool isCombiningMark(char32_t code) {
    return code >= 0x0300 && code <= 0x036F;
}

// The code point at `text[i]`, and how many bytes it takes; a malformed or overlong sequence is one
// byte that decodes to nothing.
struct Decoded {
    std::optional<char32_t> code;
    std::size_t length;
};

// The lead byte gives the length and the top bits, and each following byte adds six: C3 A9 gives
// 3, then 3 × 64 + 0x29 = 0xE9. `i` must lie inside `text`. A failure takes one byte, so the
// caller always moves on and picks up again at the next valid sequence.
Decoded decode(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        smallest = 0x10000;
    } else {
        return {std::nullopt, 1};
    }
    if (i + length > text.size())
        return {std::nullopt, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {std::nullopt, 1};
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // `smallest` catches overlong forms: C0 AF would decode to 0x2F, which fits in one byte.
    // Surrogates and values past U+10FFFF are no characters either.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {std::nullopt, 1};
    return {code, length};
}

// Cuts at the last dot only: "flat v1.2.txt" gives "flat v1.2".
std::string_view stem(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

// The generic form has '/' between folders on every platform, which Index::add relies on to split
// the path.
std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

// A file shorter than kKindHeadBytes gives what it has, and one that can't be opened gives an
// empty head, so no kind; add then falls back on the name.
std::optional<FileKind> kindOfTextFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string head(kKindHeadBytes, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return kindOfText(head);
}

bool isHidden(std::string_view name) {
    return !name.empty() && name.front() == '.';
}

}  // namespace

// The suffix must be in lower case, and a name with another suffix gives no kind, which keeps the
// file out of the index. Among .txt files the graphic words are tried before the table words, and
// a name with neither counts as parametric.
std::optional<FileKind> kindOfFileName(std::string_view fileName) {
    if (fileName.ends_with(".xml"))
        return FileKind::Settings;
    if (fileName.ends_with(".csv"))
        return FileKind::Table;
    if (!fileName.ends_with(".txt"))
        return std::nullopt;
    // Whole folded words are compared, so "Raw left.txt" is a table while "straw.txt" is not.
    const auto words = wordsOf(stem(fileName));
    const auto has = [&](std::string_view word) { return std::find(words.begin(), words.end(), word) != words.end(); };
    if (has("graphiceq") || has("graphic"))
        return FileKind::GraphicEq;
    if (has("target") || has("measurement") || has("raw"))
        return FileKind::Table;
    return FileKind::Parametric;
}

namespace {

// The head as single-byte text: UTF-16 with its byte-order mark loses its zero bytes (the keywords and
// numbers that tell the kind are ASCII).
std::string narrowed(std::string_view head) {
    const bool little = head.starts_with("\xFF\xFE");
    if (!little && !head.starts_with("\xFE\xFF"))
        return std::string(head);
    std::string text;
    // "A" is 41 00 after FF FE and 00 41 after FE FF, so the low bytes start at 2 or at 3 and
    // follow at every second byte.
    for (std::size_t i = little ? 2 : 3; i < head.size(); i += 2)
        text.push_back(head[i]);
    return text;
}

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string_view trimmedLine(std::string_view line) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // The '\r' of a CRLF line end goes with the trailing blanks.
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// "Filter 3: ON PK ...", "filter: on ...".
bool isOnFilterLine(std::string_view line) {
    const auto colon = line.find(':');
    if (!line.starts_with("filter") || colon == std::string_view::npos)
        return false;
    const auto rest = trimmedLine(line.substr(colon + 1));
    return rest.starts_with("on ") || rest.starts_with("on\t");
}

// A line whose first two fields, cut at blanks, tabs, commas or semicolons, start as numbers do.
bool isRowOfNumbers(std::string_view line) {
    constexpr std::string_view kSeparators = " \t,;";
    int numbers = 0;
    // For "20.0, -1.5" the first pass counts the '2' and moves to the comma, the second counts the
    // '-', and the loop ends with two. Only the first character of a field is tested, and a header
    // such as "frequency,raw" fails at its 'f'.
    for (std::size_t at = line.find_first_not_of(kSeparators); at != std::string_view::npos && numbers < 2;
         at = line.find_first_not_of(kSeparators, at)) {
        if (std::string_view("0123456789+-.").find(line[at]) == std::string_view::npos)
            return false;
        ++numbers;
        at = line.find_first_of(kSeparators, at);
    }
    return numbers == 2;
}

}  // namespace

// A filter line that is on decides at once, even after rows of numbers; the other signs are only
// noted, as such a line may still follow. At the end a graphic line outranks rows of numbers, and
// a head with neither gives no kind.
std::optional<FileKind> kindOfText(std::string_view head) {
    const std::string text = lowerAscii(narrowed(head));
    bool graphic = false;
    bool table = false;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        const auto line = trimmedLine(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (isOnFilterLine(line))
            return FileKind::Parametric;
        graphic = graphic || line.starts_with("graphiceq:");
        table = table || isRowOfNumbers(line);
    }
    if (graphic)
        return FileKind::GraphicEq;
    if (table)
        return FileKind::Table;
    return std::nullopt;
}

std::string_view kindWord(FileKind kind) {
    switch (kind) {
    case FileKind::Settings:
        return "settings";
    case FileKind::Parametric:
        return "parametric";
    case FileKind::GraphicEq:
        return "graphiceq";
    case FileKind::Table:
        return "table";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// Lowers case, strips accents and turns each run of separators into one space, with none at either
// end: "Band-5 (É2)" becomes "band 5 e2".
std::string foldText(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size());
    // A separator is only noted here, and `append` writes the space once another piece follows.
    bool space = false;
    const auto append = [&](std::string_view piece) {
        if (space && !folded.empty())
            folded.push_back(' ');
        space = false;
        folded.append(piece);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded decoded = decode(utf8, i);
        const std::string_view bytes = utf8.substr(i, decoded.length);
        i += decoded.length;
        if (!decoded.code) {
            space = true;
            continue;
        }
        const char32_t code = *decoded.code;
        if (code < 0x80) {
            const char c = static_cast<char>(code);
            if (c >= 'A' && c <= 'Z') {
                const char lower = static_cast<char>(c - 'A' + 'a');
                append(std::string_view(&lower, 1));
            } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
                append(bytes);
            } else {
                space = true;
            }
        } else if (isCombiningMark(code)) {
            // Skipped without ending the word, so "e" followed by U+0301 folds to "e" just as
            // U+00E9 does.
            continue;
        } else if (code >= kLatinFirst && code < kLatinFirst + kLatinBase.size()) {
            const char base = kLatinBase[code - kLatinFirst];
            if (base != '*') {
                append(std::string_view(&kLatinBase[code - kLatinFirst], 1));
                continue;
            }
            const auto special = std::find_if(std::begin(kSpecialLatin), std::end(kSpecialLatin),
                                              [code](const SpecialLatin& s) { return s.code == code; });
            if (special->text.empty())
                space = true;
            else
                append(special->text);
        } else if (code < kLatinFirst) {
            // Latin-1's punctuation and symbols, the no-break space among them.
            space = true;
        } else {
            // Letters from U+0180 up, Greek and Cyrillic among them, pass through with their case
            // unchanged.
            append(bytes);
        }
    }
    return folded;
}

// foldText leaves single spaces between words, so no empty word can come out; text without letters
// or digits gives an empty list.
std::vector<std::string> wordsOf(std::string_view utf8) {
    std::vector<std::string> words;
    const std::string folded = foldText(utf8);
    std::size_t start = 0;
    while (start < folded.size()) {
        const auto end = std::min(folded.find(' ', start), folded.size());
        words.emplace_back(folded.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The id is the vocabulary's size before the word is added: the first three distinct words get 0,
// 1 and 2. Both containers must grow together, so that an id is also the word's position in
// vocabulary_.
WordId Index::idOf(std::string word) {
    const auto [it, added] = ids_.try_emplace(std::move(word), static_cast<WordId>(vocabulary_.size()));
    if (added)
        vocabulary_.push_back(it->first);
    return it->second;
}

// `relativePath` needs '/' between its folders. The name's kind decides whether the file is
// indexed at all; `contentKind` can only replace it.
void Index::add(std::string relativePath, std::optional<FileKind> contentKind) {
    const auto slash = relativePath.rfind('/');
    const std::string_view fileName =
        slash == std::string::npos ? std::string_view(relativePath) : std::string_view(relativePath).substr(slash + 1);
    const auto kind = kindOfFileName(fileName);
    if (!kind)
        return;
    Entry entry{{}, std::string(stem(fileName)), contentKind.value_or(*kind), {}, {}, {}, {}};
    const auto words = wordsOf(entry.name);
    for (std::size_t i = 0; i < words.size(); ++i) {
        entry.nameWords.push_back(idOf(words[i]));
        entry.joined += words[i];
        // Joined neighbours let a query written without the space match: "Band 5 v2" yields the
        // pairs "band5" and "5v2", and "band5v2" in `joined`.
        if (i + 1 < words.size())
            entry.pairWords.push_back(idOf(words[i] + words[i + 1]));
    }
    if (slash != std::string::npos) {
        for (const std::string& word : wordsOf(std::string_view(relativePath).substr(0, slash)))
            entry.folderWords.push_back(idOf(word));
    }
    // Moved last, since `fileName` and the folder part above are views into this string.
    entry.path = std::move(relativePath);
    entries_.push_back(std::move(entry));
}

// Works from the names alone, without touching the disk.
Index Index::fromPaths(const std::vector<std::string>& relativePaths) {
    Index index;
    for (const std::string& path : relativePaths)
        index.add(path);
    return index;
}

// Entries come in the directory iterator's order, which is unspecified. A root that is missing or
// no folder gives an empty index.
Index Index::scan(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    Index index;
    std::error_code error;
    if (!fs::is_directory(root, error))
        return index;
    // The empty path stands for the root itself; LibraryCatalog turns it back into the absolute
    // folder to watch.
    index.folders_.emplace_back();
    fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, error);
    // A step that fails ends the walk and keeps what was found. Errors of the queries inside the
    // loop don't end it, because increment overwrites them before the test.
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        const fs::directory_entry& item = *walk;
        const std::string name = utf8Of(item.path().filename());
        if (isHidden(name)) {
            // Without this the walk would still descend into the hidden folder and index its
            // files.
            if (item.is_directory(error))
                walk.disable_recursion_pending();
            continue;
        }
        std::string path = utf8Of(item.path().lexically_relative(root));
        // The iterator doesn't follow links to folders, so they are not listed either; a link to a
        // regular file is indexed like the file.
        if (item.is_directory(error) && !item.is_symlink(error)) {
            index.folders_.push_back(std::move(path));
        } else if (item.is_regular_file(error)) {
            // Tested before adding, so exactly kMaxEntries entries alone don't count as truncated;
            // the next regular file does it and ends the walk.
            if (index.entries_.size() == kMaxEntries) {
                index.truncated_ = true;
                break;
            }
            // Only .txt files are opened, as the suffix settles the kind of the others.
            index.add(std::move(path), item.path().extension() == ".txt" ? kindOfTextFile(item.path()) : std::nullopt);
        }
    }
    return index;
}

}  // namespace dsp_panel::library
