// "qtrtools.geoformatmgr" and the object host "dllhost64.application" that creates it. The one
// conversion with a plain meaning is real: a binary STL rescaled by the option
// ";MESHROTATIONPAGE.scale=<factor>" (format "STLFILE" or "STL"), written to the target. Every
// other conversion writes nothing and answers 0, so no caller passes on a conversion that did
// not happen.

#include "internal/services.h"
#include "internal/tools.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kivocat::internal {

namespace {

constexpr std::u16string_view kScaleOption = u";MESHROTATIONPAGE.scale=";
constexpr size_t kHeader = 84;
constexpr size_t kFacet = 50;

bool isStlFormat(std::u16string_view format) {
    return sameName(format, u"STLFILE") || sameName(format, u"STL");
}

// The factor of the scale option, false when the options name none (or a bad one).
bool scaleOf(const std::u16string& options, double* factor) {
    const std::u16string folded = foldName(options);
    const size_t at = folded.find(foldName(kScaleOption));
    if (at == std::u16string::npos) {
        return false;
    }
    std::u16string number = options.substr(at + kScaleOption.size());
    number = number.substr(0, number.find(u';'));
    return variantC(number).toDouble(factor) && std::isfinite(*factor) && *factor > 0;
}

// Rescales every vertex of the binary STL source into target; false (target untouched) when
// the source is no binary STL.
bool rescaleStl(const std::string& source, const std::string& target, double factor) {
    std::ifstream in(source, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string data = bytes.str();
    if (!in || data.size() < kHeader) {
        return false;
    }
    uint32_t facets = 0;
    std::memcpy(&facets, data.data() + 80, sizeof facets);
    if (data.size() != kHeader + size_t(facets) * kFacet) {
        return false;
    }
    for (size_t facet = 0; facet < facets; ++facet) {
        // Each facet: a normal (kept), three vertices of three floats, two attribute bytes.
        for (size_t value = 3; value < 12; ++value) {
            char* at = data.data() + kHeader + facet * kFacet + value * sizeof(float);
            float f = 0;
            std::memcpy(&f, at, sizeof f);
            f = float(double(f) * factor);
            std::memcpy(at, &f, sizeof f);
        }
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(data.data(), std::streamsize(data.size()));
    return bool(out);
}

variantC convert(const std::u16string& source, const std::u16string& target,
                 std::u16string_view format, const std::u16string& options) {
    double factor = 0;
    if (!isStlFormat(format) || !scaleOf(options, &factor)) {
        return variantC(int32_t(0));
    }
    return variantC(int32_t(rescaleStl(toUtf8(source), toUtf8(target), factor) ? 1 : 0));
}

} // namespace

objectRefC makeGeoFormatManager() {
    objectRefC m = makeObject(nextLabel(u"qtrtools.geoformatmgr"));
    m->method(
        u"convertFile",
        [](callS& c) { return convert(c.textArg(0), c.textArg(1), c.textArg(2), c.textArg(3)); },
        4);
    // (source, target, input format, output format, options)
    m->method(
        u"ConvertFile",
        [](callS& c) {
            const std::u16string input = c.textArg(2);
            const std::u16string output = c.textArg(3);
            if (!isStlFormat(input) || !isStlFormat(output)) {
                return variantC(int32_t(0));
            }
            return convert(c.textArg(0), c.textArg(1), output, c.textArg(4));
        },
        5);
    return m;
}

objectRefC makeObjectHost() {
    objectRefC host = makeObject(nextLabel(u"dllhost64.application"));
    host->method(
        u"CreateObject",
        [](callS& c) {
            variantC made;
            std::u16string why;
            if (!createThroughEngine(c.textArg(0), &made, &why)) {
                c.fail(why);
            }
            return made;
        },
        1);
    return host;
}

} // namespace kivocat::internal
