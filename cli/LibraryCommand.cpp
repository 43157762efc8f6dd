#include "cli/LibraryCommand.h"

#include "cli/Z83Ctl.h"
#include "host/link/SettingsKeys.h"
#include "ui/util/LibraryIndex.h"
#include "ui/util/LibrarySearch.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <charconv>
#include <filesystem>

namespace z83::cli {

namespace library = dsp_panel::library;

const char* const kLibraryHelp =
    "Usage: z83ctl library search WORDS... [--library DIR] [--limit N]\n"
    "Finds files in the library of EQ files by name, as the panel's library window does: every word must match "
    "a word of the file's name or folders, in any order, case and accents ignored, a word's beginning or a "
    "typo or two in a longer word allowed. Prints one path a line, relative to the library, best match first; "
    "exits 0 when something matched and 10 when nothing did.\n"
    "  --library DIR     the library folder (default: the panel's, else ~/Documents/Tarn DSP Library)\n"
    "  --limit N         print at most N paths (default 20)\n";

namespace {

constexpr std::size_t kDefaultLimit = 20;

struct Failure {
    int code;
    std::string message;
};

// The panel's library folder: the one set in its settings, else the default under Documents.
std::string panelLibraryFolder() {
    const QString set = QSettings(settings::organisation(), settings::application())
                            .value(QString::fromLatin1(library::kFolderSettingKey))
                            .toString();
    if (!set.isEmpty())
        return set.toStdString();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QString::fromLatin1(library::kDefaultFolderName))
        .toStdString();
}

std::size_t parseLimit(const std::string& text) {
    std::size_t limit = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    if (error != std::errc() || end != text.data() + text.size() || limit == 0)
        throw Failure{kExitBadArgument, "--limit needs a whole number above 0, not '" + text + "'"};
    return limit;
}

int search(const std::vector<std::string>& command, std::ostream& out) {
    std::string folder;
    std::size_t limit = kDefaultLimit;
    std::string query;
    for (std::size_t i = 2; i < command.size(); ++i) {
        const std::string& argument = command[i];
        if (argument == "--library" || argument == "--limit") {
            if (i + 1 == command.size())
                throw Failure{kExitBadArgument, argument + " needs a value"};
            const std::string& value = command[++i];
            if (argument == "--library")
                folder = value;
            else
                limit = parseLimit(value);
        } else if (argument.starts_with("--")) {
            throw Failure{kExitBadArgument, "unknown option '" + argument + "'"};
        } else {
            query += (query.empty() ? "" : " ") + argument;
        }
    }
    if (library::wordsOf(query).empty())
        throw Failure{kExitBadArgument, "library search needs WORDS to look for"};
    if (folder.empty())
        folder = panelLibraryFolder();
    const std::filesystem::path root(std::u8string(folder.begin(), folder.end()));
    std::error_code error;
    if (!std::filesystem::is_directory(root, error))
        throw Failure{kExitFileError, "no library folder at " + folder};
    const library::Index index = library::Index::scan(root);
    const auto matches = library::search(index, query, limit);
    for (const library::Match& match : matches)
        out << index.entries()[match.entry].path << "\n";
    return matches.empty() ? kExitNoMatch : kExitOk;
}

}  // namespace

int runLibraryCommand(const std::vector<std::string>& command, std::ostream& out, std::ostream& err) {
    try {
        if (command.size() < 2 || command[1] != "search")
            throw Failure{kExitBadArgument, "library needs the word search (see z83ctl library --help)"};
        return search(command, out);
    } catch (const Failure& failure) {
        err << "z83ctl: " << failure.message << "\n";
        return failure.code;
    }
}

}  // namespace z83::cli
