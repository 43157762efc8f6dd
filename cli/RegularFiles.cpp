/*
 * Wraps the panel's regular-file functions, turning the failure they return into a FileError, so
 * commands need no check after each call.
 */
#include "cli/RegularFiles.h"

#include "cli/CommandErrors.h"
#include "ui/util/RegularFile.h"

#include <utility>
#include <variant>

namespace z83::cli {

std::string readRegular(const std::string& path, std::size_t maxBytes) {
    auto read = dsp_panel::regular_file::read(path, maxBytes);
    // The result holds either the text or a Failure; past this test std::get on the string cannot
    // throw.
    if (auto* failure = std::get_if<dsp_panel::regular_file::Failure>(&read))
        throw FileError{std::move(failure->message)};
    return std::get<std::string>(std::move(read));
}

void writeRegular(const std::string& path, std::string_view bytes) {
    if (auto failure = dsp_panel::regular_file::write(path, bytes))
        throw FileError{std::move(failure->message) + "; nothing written"};
}

}  // namespace z83::cli
