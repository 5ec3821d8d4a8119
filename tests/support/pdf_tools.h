// Test support: what poppler's tools (pdftotext, pdfinfo, pdftoppm) read from a PDF.
#pragma once

#include "reports/pdf_report.h"
#include "tv/cp437.h"
#include <cstdint>

#include <algorithm>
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

// pdftotext starts a page at its first text: empty lines above it do not show.
inline void DropLeadingEmptyLines(std::vector<std::vector<std::string>>& pages) {
    for (auto& page : pages)
        page.erase(page.begin(), std::find_if(page.begin(), page.end(),
                                              [](const std::string& l) { return !l.empty(); }));
}

// The document's lines page by page, as pdftotext would give them back.
inline std::vector<std::vector<std::string>> ExpectedPdfPages(const PdfDocument& document) {
    std::vector<std::vector<std::string>> pages;
    const std::vector<PdfPlacement> placed = PlaceLines(document);
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        if (placed[i].page >= pages.size()) pages.resize(placed[i].page + 1);
        auto& page = pages[placed[i].page];
        page.resize(placed[i].row);
        page.push_back(WithoutTrailingBlanks(tv::toUtf8(document.lines[i])));
    }
    for (auto& page : pages)
        while (!page.empty() && page.back().empty())
            page.pop_back();
    DropLeadingEmptyLines(pages);
    return pages;
}

inline std::size_t Indent(const std::string& line) {
    const auto first = line.find_first_not_of(' ');
    return first == std::string::npos ? 0 : first;
}

// The pages pdftotext reads, with the left margin taken off: the columns where a line
// that begins without blanks starts.
inline std::vector<std::vector<std::string>> ReadPdfPages(const std::string& path,
                                                          const PdfDocument& doc, PdfPaper paper) {
    std::size_t widest = 0;
    for (const std::string& line : doc.lines)
        widest = std::max(widest, line.size());
    auto pages = PdfTextPages(path, PageLayout(paper, widest).charWidth);
    std::size_t margin = std::string::npos;
    for (const auto& page : pages)
        for (const std::string& line : page)
            if (!line.empty()) margin = std::min(margin, Indent(line));
    for (auto& page : pages)
        for (std::string& line : page)
            line.erase(0, std::min(margin, line.size()));
    DropLeadingEmptyLines(pages);
    return pages;
}

} // namespace kestrova::support
