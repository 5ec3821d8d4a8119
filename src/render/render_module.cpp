#include "render/render_module.h"

#include "render/render_abi.h"

#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

namespace kestrova::render {

namespace {

namespace fs = std::filesystem;

#ifdef KESTROVA_MODULE_RELATIVE_DIR
constexpr const char* kRelativeDir = KESTROVA_MODULE_RELATIVE_DIR;
#else
constexpr const char* kRelativeDir = "../lib/kestrova";
#endif
#ifdef KESTROVA_MODULE_DIR
constexpr const char* kInstalledDir = KESTROVA_MODULE_DIR;
#else
constexpr const char* kInstalledDir = "/usr/local/lib/kestrova";
#endif

std::string SelfPath() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

struct Module {
    kr_render_pdf_fn renderPdf = nullptr;
    kr_missing_glyphs_fn missingGlyphs = nullptr;
};

// A module stays loaded once opened (the libraries it brings do not expect unloading);
// each path is opened once.
const Module* Open(const std::string& path, std::string& reason) {
    static std::map<std::string, Module> opened;
    if (auto found = opened.find(path); found != opened.end()) return &found->second;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        reason = why != nullptr ? why : path + ": cannot be loaded";
        return nullptr;
    }
    auto abi = reinterpret_cast<kr_abi_fn>(::dlsym(handle, KR_ABI_SYMBOL));
    Module module;
    module.renderPdf = reinterpret_cast<kr_render_pdf_fn>(::dlsym(handle, KR_RENDER_PDF_SYMBOL));
    module.missingGlyphs =
        reinterpret_cast<kr_missing_glyphs_fn>(::dlsym(handle, KR_MISSING_GLYPHS_SYMBOL));
    if (abi == nullptr || abi() != KESTROVA_RENDER_ABI || module.renderPdf == nullptr ||
        module.missingGlyphs == nullptr) {
        ::dlclose(handle);
        reason = path + ": not a render module of this version";
        return nullptr;
    }
    return &opened.emplace(path, module).first->second;
}

bool IsFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

const Module* Find(std::string& reason) {
    const char* variable = std::getenv(kRenderModuleVariable);
    const std::vector<std::string> candidates = RenderModuleCandidates(variable, SelfPath());
    if (variable != nullptr) {
        if (IsFile(candidates.front())) return Open(candidates.front(), reason);
        reason =
            "the render module " + fs::path(candidates.front()).filename().string() + " is missing";
        return nullptr;
    }
    for (const std::string& path : candidates)
        if (IsFile(path)) return Open(path, reason);
    reason = std::string("the render module ") + kRenderModuleName + " is not installed";
    return nullptr;
}

kr_color ColorOf(const Color& c) {
    return {c.r, c.g, c.b};
}

kr_op OpOf(const Shape& s) {
    kr_op op{};
    op.kind = s.kind == Shape::Kind::Text     ? KR_TEXT
              : s.kind == Shape::Kind::Rect   ? KR_RECT
              : s.kind == Shape::Kind::Line   ? KR_LINE
              : s.kind == Shape::Kind::Circle ? KR_CIRCLE
                                              : KR_POLYLINE;
    op.font = s.font == Font::SansBold ? KR_SANS_BOLD : s.font == Font::Mono ? KR_MONO : KR_SANS;
    op.align = s.align == Align::Right ? KR_RIGHT : s.align == Align::Center ? KR_CENTER : KR_LEFT;
    op.flags = (s.fill ? KR_FILL : 0) | (s.stroke ? KR_STROKE : 0) | (s.dashed ? KR_DASHED : 0);
    op.x = s.x;
    op.y = s.y;
    op.x2 = s.x2;
    op.y2 = s.y2;
    op.w = s.width;
    op.h = s.height;
    op.size = s.size;
    op.line_width = s.lineWidth;
    op.fill = ColorOf(s.fillColor);
    op.stroke = ColorOf(s.strokeColor);
    op.text = s.text.c_str();
    op.points = s.points.data();
    op.point_count = s.points.size() / 2;
    return op;
}

int AppendBytes(void* closure, const unsigned char* data, std::size_t length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return 0;
}

} // namespace

std::vector<std::string> RenderModuleCandidates(const char* variable,
                                                const std::string& programPath) {
    if (variable != nullptr) return {variable};
    std::vector<std::string> candidates;
    if (!programPath.empty()) {
        const fs::path dir = fs::path(programPath).parent_path();
        candidates.push_back((dir / kRenderModuleName).string());
        candidates.push_back((dir / kRelativeDir / kRenderModuleName).lexically_normal().string());
    }
    candidates.push_back((fs::path(kInstalledDir) / kRenderModuleName).string());
    return candidates;
}

RenderResult RenderPdfBytes(const Drawing& drawing, std::string& bytes) {
    bytes.clear();
    std::string reason;
    const Module* module = Find(reason);
    if (module == nullptr) return {false, reason};

    std::vector<kr_op> ops;
    for (const std::vector<Shape>& page : drawing.pages) {
        for (const Shape& shape : page)
            ops.push_back(OpOf(shape));
        ops.push_back(kr_op{});
    }
    const kr_document document{drawing.width,
                               drawing.height,
                               drawing.title.c_str(),
                               drawing.author.c_str(),
                               drawing.subject.c_str(),
                               "Kestrova",
                               ops.data(),
                               ops.size()};
    std::array<char, 256> error{};
    std::string out;
    if (module->renderPdf(&document, AppendBytes, &out, error.data(), error.size()) != 0)
        return {false, std::string(error.data())};
    bytes = std::move(out);
    return {true, {}};
}

RenderResult MissingGlyphs(Font font, const std::vector<std::uint32_t>& codePoints,
                           std::vector<bool>& missing) {
    missing.assign(codePoints.size(), false);
    std::string reason;
    const Module* module = Find(reason);
    if (module == nullptr) return {false, reason};
    std::vector<unsigned char> flags(codePoints.size(), 0);
    std::array<char, 256> error{};
    const int fontCode = font == Font::Mono       ? KR_MONO
                         : font == Font::SansBold ? KR_SANS_BOLD
                                                  : KR_SANS;
    if (module->missingGlyphs(fontCode, codePoints.data(), codePoints.size(), flags.data(),
                              error.data(), error.size()) != 0)
        return {false, std::string(error.data())};
    for (std::size_t i = 0; i < flags.size(); ++i)
        missing[i] = flags[i] != 0;
    return {true, {}};
}

} // namespace kestrova::render
