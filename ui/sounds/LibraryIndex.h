#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The user's library of equaliser files: a folder of settings files, parametric text files, GraphicEQ
// lines and target or measurement tables, in folders of any depth (a headphone-correction results tree
// has a folder per source and one per model). The index holds what the search needs of each file's
// name and folders; it is built once per change of the folder and read by every search.
namespace dsp_panel::library {

// Where the library is, as the panel keeps it in its settings (the panel and z83ctl read the same key),
// and the folder's name under the user's Documents while none is set.
inline constexpr const char* kFolderSettingKey = "library/folder";
inline constexpr const char* kDefaultFolderName = "Tarn DSP Library";

// What a file is taken for: from its name, and for a text file in the library folder from its content.
enum class FileKind { Settings, Parametric, GraphicEq, Table };

// The kind of a file named `fileName` (no folders), or none for a file the import does not take. The
// extension is matched as written, as the import does: ".xml" settings, ".csv" a table, ".txt" by its
// name ("... GraphicEQ.txt", a target or measurement, else parametric text).
std::optional<FileKind> kindOfFileName(std::string_view fileName);
// How many bytes of a text file are read to tell its kind: a table's header and first rows, or a
// parametric file's first filters, lie well within it.
inline constexpr std::size_t kKindHeadBytes = 8 * 1024;
// The kind of a text file from the head of its content, as the import takes it: a file with an ON filter
// line is parametric, else one with a "GraphicEQ:" line a GraphicEQ, else one with a row of numbers a table
// (a measurement's "*" header, a "Freq SPL" header or none). None when the head shows none of them.
std::optional<FileKind> kindOfText(std::string_view head);
// "settings", "parametric", "graphiceq", "table": the kind's word in z83ctl's output.
std::string_view kindWord(FileKind kind);

// `utf8` as the search compares it: lower case, accents taken off Latin letters ("Ö" and "ö" followed by
// a combining diaeresis are both "o", "ß" is "ss"), and every run of what is neither letter nor digit
// (spaces, "_", "-", ".", brackets, malformed bytes) one space, none at either end. Letters of other
// scripts are kept as they are.
std::string foldText(std::string_view utf8);
// The words of foldText(utf8).
std::vector<std::string> wordsOf(std::string_view utf8);

using WordId = std::uint32_t;

struct Entry {
    std::string path;  // relative to the library, '/' between folders, UTF-8
    std::string name;  // the file's name without its extension
    FileKind kind;
    std::vector<WordId> nameWords;
    std::vector<WordId> pairWords;    // each two neighbouring name words as one ("hd" "600" -> "hd600")
    std::vector<WordId> folderWords;  // the words of the folders the file is in
    std::string joined;               // the name's words without spaces, for a query word that spans two
};

class Index {
public:
    // A folder with more files than this is no library (the home folder chosen by mistake): the walk stops.
    static constexpr std::size_t kMaxEntries = 200000;

    // The files of the library at `root` and the folders that hold them, found by a walk that skips hidden
    // files and folders (".git" of a cloned results tree), follows no symbolic link to a folder and passes
    // over folders it may not read. A text file's kind comes from its first kKindHeadBytes where they show
    // one, else from its name. A missing root gives an empty index.
    static Index scan(const std::filesystem::path& root);
    // The index of files at these relative paths ('/' between folders); a path of a kind the import does
    // not take is left out.
    static Index fromPaths(const std::vector<std::string>& relativePaths);

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<std::string>& vocabulary() const { return vocabulary_; }
    // The folders walked, relative to the root ("" the root itself), so a watcher can follow them.
    const std::vector<std::string>& folders() const { return folders_; }
    // The walk stopped at kMaxEntries.
    bool truncated() const { return truncated_; }

private:
    void add(std::string relativePath, std::optional<FileKind> contentKind = std::nullopt);
    WordId idOf(std::string word);

    std::vector<Entry> entries_;
    std::vector<std::string> vocabulary_;
    std::vector<std::string> folders_;
    std::unordered_map<std::string, WordId> ids_;
    bool truncated_ = false;
};

}  // namespace dsp_panel::library
