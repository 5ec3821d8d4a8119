// A page description: shapes and text in points (1/72 inch) from the top left, painted
// into a PDF by the render helper or written as SVG for HTML. Layout is done here, in
// plain code; the helper only paints.
#pragma once

#include <string>
#include <vector>

namespace kestrova::render {

struct Color {
    double r = 0, g = 0, b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};
inline constexpr Color kBlack{0, 0, 0};

enum class Font { Sans, SansBold, Mono };
enum class Align { Left, Center, Right };

struct Shape {
    enum class Kind { Text, Rect, Line, Circle, Polyline };
    Kind kind = Kind::Text;
    double x = 0, y = 0;   // text: top left of its box; circle: centre
    double x2 = 0, y2 = 0; // line: the other end
    double width = 0;      // text: its box (0: none); rect; circle: radius
    double height = 0;     // rect
    bool fill = false;
    bool stroke = false;
    bool dashed = false;
    Color fillColor{};
    Color strokeColor{}; // also the text's colour
    double lineWidth = 0.5;
    // Text
    std::string text; // UTF-8
    Font font = Font::Sans;
    double size = 10;
    Align align = Align::Left;
    std::vector<double> points; // polyline: x0, y0, x1, y1, ...
};

Shape TextShape(double x, double y, std::string text, double size, Font font = Font::Sans,
                Align align = Align::Left, double boxWidth = 0, Color color = kBlack);
Shape RectShape(double x, double y, double width, double height, Color fill);
Shape FrameShape(double x, double y, double width, double height, Color stroke,
                 double lineWidth = 0.5);
Shape LineShape(double x, double y, double x2, double y2, Color stroke, double lineWidth = 0.5,
                bool dashed = false);
Shape DotShape(double x, double y, double radius, Color fill);
Shape PolylineShape(std::vector<double> points, Color stroke, double lineWidth);

struct Drawing {
    double width = 0; // every page
    double height = 0;
    std::string title;
    std::string author;
    std::string subject;
    std::vector<std::vector<Shape>> pages;
};

// A4 and Letter in points.
inline constexpr double kA4Width = 595.28, kA4Height = 841.89;
inline constexpr double kLetterWidth = 612, kLetterHeight = 792;

} // namespace kestrova::render
