// The browser build's PictureRows: the build links no image library, so the browser decodes
// the picture (createImageBitmap, the decoder the canvas draws with) and answers from a
// promise; the waiting verdicts are kept by number until it does.
#include "engine/PictureRows.h"

#include <emscripten/emscripten.h>
#include <map>
#include <utility>

namespace {

struct Waiting {
    int next = 0;
    std::map<int, eng::RowsDecoded> verdicts;
};

Waiting& waiting() {
    static Waiting value;
    return value;
}

} // namespace

// clang-format off
EM_JS(void, nrWebDecodePicture, (const unsigned char* data, int size, int id), {
    createImageBitmap(new Blob([HEAPU8.slice(data, data + size)]))
        .then(bitmap => { bitmap.close(); Module._nrWebPictureDecoded(id, 1); },
              () => Module._nrWebPictureDecoded(id, 0));
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void nrWebPictureDecoded(int id, int decoded) {
    auto found = waiting().verdicts.find(id);
    if (found == waiting().verdicts.end()) {
        return;
    }
    eng::RowsDecoded done = std::move(found->second);
    waiting().verdicts.erase(found);
    done(decoded != 0, decoded ? "" : "the browser cannot decode it");
}

namespace eng {

// The size was held against the limit from the header before this is called; the browser
// reads it again as it decodes.
void decodeEveryRow(const std::vector<unsigned char>& bytes, int, RowsDecoded done) {
    const int id = waiting().next++;
    waiting().verdicts.emplace(id, std::move(done));
    nrWebDecodePicture(bytes.data(), static_cast<int>(bytes.size()), id);
}

} // namespace eng
