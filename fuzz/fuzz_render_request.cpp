// The render helper's request decoder on arbitrary bytes: whatever it accepts holds only
// finite numbers and valid code points, and encodes back to a request that decodes to
// the same text again.
#include "fuzz_check.h"
#include "render/wire.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using kestrova::render::Request;

// isfinite turns down NaN as well as both infinities. The points are a list of their own, so they
// need a second loop.
bool Finite(const kestrova::render::Shape& s) {
    for (double v :
         {s.x, s.y, s.x2, s.y2, s.width, s.height, s.lineWidth, s.size, s.fillColor.r,
          s.fillColor.g, s.fillColor.b, s.strokeColor.r, s.strokeColor.g, s.strokeColor.b})
        if (!std::isfinite(v)) return false;
    for (double p : s.points)
        if (!std::isfinite(p)) return false;
    return true;
}

// The kind picks which part of the request is written: the drawing with its creator, or the glyphs
// for any other kind.
std::string Encode(const Request& r) {
    return r.kind == Request::Kind::Pdf ? kestrova::render::EncodePdfRequest(r.drawing, r.creator)
                                        : kestrova::render::EncodeGlyphsRequest(r.glyphs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Request request;
    std::string reason;
    // Refusing the bytes is a valid outcome, but it must come with a reason.
    if (!kestrova::render::DecodeRequest(bytes, request, reason)) {
        CHECK(!reason.empty());
        return 0;
    }
    // The drawing and the glyphs are both checked whatever the kind, so the part that is not in
    // use must hold valid values too.
    CHECK(std::isfinite(request.drawing.width) && std::isfinite(request.drawing.height));
    for (const auto& page : request.drawing.pages)
        for (const auto& shape : page)
            CHECK(Finite(shape));
    for (std::uint32_t code : request.glyphs.codePoints)
        CHECK(code <= 0x10FFFF);
    const std::string encoded = Encode(request);
    Request again;
    CHECK(kestrova::render::DecodeRequest(encoded, again, reason));
    CHECK(again.kind == request.kind);
    // Two encodings are compared, not the encoding with the input, so the input may spell the same
    // request differently.
    CHECK(Encode(again) == encoded);
    return 0;
}
