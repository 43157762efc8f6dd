#pragma once

#include "ui/eqtext/ParametricEqFormat.h"

#include <string>
#include <string_view>
#include <variant>

namespace dsp_panel::parametric_eq {

// The file's bytes as UTF-8 text without a byte-order mark: UTF-8 with or without the mark, or UTF-16
// (either byte order) with the mark. Nothing for other bytes, for a NUL character and for broken
// sequences, so a file of another encoding is refused rather than half read.
std::optional<std::string> decodeText(std::string_view bytes);

// Reads a parametric equaliser file (`bytes` as they are on disk). Lines end in LF, CRLF or CR;
// keywords are read in any case and numbers with "." as the decimal point, whatever the locale.
//   Preamp: <dB> [dB]
//   Filter [N]: ON|OFF <type> Fc <Hz> [Hz] Gain <dB> [dB] [Q <q>]
// Types PK and PEQ need a Q; LS, LSC, HS and HSC may have one. OFF filters, comment lines ("#"), blank
// lines and every other line (the tools' Device:, Channel:, GraphicEQ:, ... commands, a program's header)
// are left out. The first fault found, in file order, is the answer.
std::variant<Document, ReadFailure> readParametricEq(std::string_view bytes);

}  // namespace dsp_panel::parametric_eq
