// Test support: what poppler's tools (pdftotext, pdfinfo, pdftoppm) read from a PDF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kestrova::support {

// What a shell command writes to its standard output.
inline std::string CommandOutput(const std::string& command) {
    std::string output;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

inline std::string Quoted(const std::string& path) {
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A field of pdfinfo's report ("Pages", "Page size"), or "" when it has none.
inline std::string PdfInfo(const std::string& path, const std::string& field) {
    std::istringstream lines(CommandOutput("pdfinfo " + Quoted(path) + " 2>/dev/null"));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(field + ":")) {
            const auto value = line.find_first_not_of(' ', field.size() + 1);
            return value == std::string::npos ? "" : line.substr(value);
        }
    return "";
}

inline std::string WithoutTrailingBlanks(std::string line) {
    const auto last = line.find_last_not_of(' ');
    line.erase(last == std::string::npos ? 0 : last + 1);
    return line;
}

// The text of each page as `pdftotext -layout` finds it at a fixed character pitch
// (points), trailing blanks and trailing empty lines dropped. UTF-8.
inline std::vector<std::vector<std::string>> PdfTextPages(const std::string& path, double pitch) {
    const std::string text = CommandOutput("pdftotext -layout -fixed " + std::to_string(pitch) +
                                           " " + Quoted(path) + " - 2>/dev/null");
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    auto endLine = [&] {
        pages.back().push_back(WithoutTrailingBlanks(line));
        line.clear();
    };
    for (char c : text) {
        if (c == '\n') {
            endLine();
        } else if (c == '\f') {
            if (!line.empty()) endLine();
            pages.emplace_back();
        } else {
            line += c;
        }
    }
    if (!line.empty()) endLine();
    if (pages.back().empty()) pages.pop_back();
    for (auto& page : pages)
        while (!page.empty() && page.back().empty())
            page.pop_back();
    return pages;
}

// A page rendered in grey levels (0 black, 255 white) at `dpi`.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

inline GreyImage RenderPage(const std::string& path, int page, int dpi) {
    const std::string pgm =
        CommandOutput("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + std::to_string(page) +
                      " -l " + std::to_string(page) + " " + Quoted(path) + " 2>/dev/null");
    GreyImage image;
    std::istringstream in(pgm);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    if (magic != "P5" || maxValue != 255) return {};
    in.get();
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    in.read(reinterpret_cast<char*>(image.pixels.data()),
            static_cast<std::streamsize>(image.pixels.size()));
    if (!in) return {};
    return image;
}

} // namespace kestrova::support
