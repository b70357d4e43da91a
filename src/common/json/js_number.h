#pragma once
// Numbers as text the way a script engine writes them (Number.prototype.toString): the
// shortest digits that read back to the same double, plain up to 21 integer digits and
// down to 1e-6, exponent form beyond ("7000", "1.5", "1e+21", "1e-7", "Infinity", "NaN").
#include <string>

namespace qx {

std::string FormatJsNumber(double value);

}  // namespace qx
