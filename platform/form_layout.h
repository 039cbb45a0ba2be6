#pragma once

#include <string_view>

namespace tirval {

enum class ControlKind { Label, TextBox, Frame, OptionButton, PushButton };
enum class Alignment { Left, Right, Centre };

// System colours a control may ask for instead of the toolkit's standard ones.
enum class SystemColour { Standard, ButtonFace, ActiveCaption };

// One control of a form, as the form is built: geometry in twips from the top-left corner of
// its container (the window's client area, or a frame's outer corner); fonts are Arial.
struct ControlRecord {
    std::string_view name;
    ControlKind kind;
    std::string_view container;  // empty: the window itself
    int left, top, width, height;
    std::string_view caption;  // a text box's initial text; UTF-8
    double points;
    bool bold;
    Alignment alignment;
    SystemColour background;
    SystemColour foreground;
    bool visible;
    bool selected;  // option buttons only
    bool wordWrap;  // labels only
    bool tabStop;     // text boxes only: false leaves the box out of the Tab order
    std::string_view captionOf;  // labels only: the box this label names while it is shown
    int tabIndex;  // ascending Tab order among the controls that take focus
    int stack;     // smaller lies above among overlapping siblings
};

struct FormRecord {
    std::string_view name;
    std::string_view title;
    int clientWidth, clientHeight;  // twips
};

inline constexpr int twipsPerPixel = 15;  // at 96 dots per inch

}  // namespace tirval
