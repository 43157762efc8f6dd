/*
 * Does the whole of `library search` while the command is being parsed: it reads words and
 * options, settles on a folder, scans it into an index and prints the matching paths. The plan it
 * returns has an exit code and no run step, so the caller never goes on to connect to a device.
 */
#include "cli/LibraryCommand.h"

#include "cli/NumberArguments.h"
#include "host/link/SettingsKeys.h"
#include "ui/sounds/LibraryIndex.h"
#include "ui/sounds/LibrarySearch.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <filesystem>

namespace z83::cli {

namespace library = dsp_panel::library;

namespace {

constexpr std::size_t kDefaultLimit = 20;

// The panel's library folder: the one set in its settings, else the default under Documents.
std::string panelLibraryFolder() {
    const QString set = QSettings(settings::organisation(), settings::application())
                            .value(QString::fromLatin1(library::kFolderSettingKey))
                            .toString();
    // A key that was never set reads as an empty string, so a missing setting and an empty one
    // both end at the default folder.
    if (!set.isEmpty())
        return set.toStdString();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QString::fromLatin1(library::kDefaultFolderName))
        .toStdString();
}

int search(const std::vector<std::string>& command, std::ostream& out) {
    std::string folder;
    std::size_t limit = kDefaultLimit;
    std::string query;
    // Items 0 and 1 are `library` and `search`. Options may stand before, between or after the
    // words.
    for (std::size_t i = 2; i < command.size(); ++i) {
        const std::string& argument = command[i];
        if (argument == "--library" || argument == "--limit") {
            if (i + 1 == command.size())
                throw BadArgument{argument + " needs a value"};
            const std::string& value = command[++i];
            if (argument == "--library")
                folder = value;
            else
                limit = positiveCount(argument, value);
        } else if (argument.starts_with("--")) {
            throw BadArgument{"unknown option '" + argument + "'"};
        } else {
            // Separate arguments are joined by one blank, so `rock bass` typed as two words or
            // quoted as one gives the same query.
            query += (query.empty() ? "" : " ") + argument;
        }
    }
    // Tested on the words and not on the text, so a query that yields no word is refused before
    // the disk is read.
    if (library::wordsOf(query).empty())
        throw BadArgument{"library search needs WORDS to look for"};
    if (folder.empty())
        folder = panelLibraryFolder();
    // Going through char8_t makes the path read the bytes as UTF-8, whatever the narrow encoding
    // in use.
    const std::filesystem::path root(std::u8string(folder.begin(), folder.end()));
    // With an error code the test does not throw: a folder that cannot be examined gives false and
    // ends in the same FileError as a missing one.
    std::error_code error;
    if (!std::filesystem::is_directory(root, error))
        throw FileError{"no library folder at " + folder};
    const library::Index index = library::Index::scan(root);
    const auto matches = library::search(index, query, limit);
    for (const library::Match& match : matches)
        out << index.entries()[match.entry].path << "\n";
    return matches.empty() ? kExitNoMatch : kExitOk;
}

}  // namespace

Plan libraryCommand(const CommandInput& input) {
    if (input.args.size() < 2 || input.args[1] != "search")
        throw BadArgument{"library needs the word search (see z83ctl library --help)"};
    return {.exitCode = search(input.args, input.out)};
}

}  // namespace z83::cli
