// Any bytes typed into a score box: the conversion must give a 16-bit value
// without reading past the text, and agree with its own wider reading.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exam/shared/number_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double wide = exam::leadingNumber(text);
    const std::int16_t narrow = exam::toInt16(text);
    if (narrow != exam::saturate16(wide)) std::abort();
    if (!std::isnan(wide) && wide >= -32768.0 && wide <= 32767.0 &&
        std::fabs(narrow - wide) > 0.5) {
        std::abort();
    }
    return 0;
}
