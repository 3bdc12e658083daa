#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kl {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Box&) const = default;
};

// A child's place in its parent; the art may also scale it (a figure's heights)
// and turn it (a limb in a pose).
struct Placement {
    Box box;
    bool scaled = false;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees clockwise about the child's origin
    bool operator==(const Placement&) const = default;
};

// The catalogue's words and colours, read once at load: drawing a frame
// parses no text.
enum class Shape : std::uint8_t { None, Rect, Round, Ellipse, Triangle, Star };
enum class Align : std::uint8_t { Left, Center, Right };

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

// "#rrggbb" or "#rgb" (the # may be left out); nullopt for anything else.
std::optional<Rgba> parseColour(std::string_view text);
std::optional<Shape> parseShape(std::string_view text);
std::optional<Align> parseAlign(std::string_view text);

// A label in which every "{frame}" stands for the clip's frame number, split
// at the marks when loaded.
class LabelTemplate {
public:
    LabelTemplate() = default;
    explicit LabelTemplate(std::string_view text);
    bool empty() const { return parts_.empty(); }
    // The text on `frame`; a label without marks is the same on every frame.
    const std::string& at(int frame, std::string& scratch) const;

private:
    std::vector<std::string> parts_;  // the text around the marks; none for an empty label
};

// How the placeholder renderer draws a clip on one frame.
struct Look {
    Shape shape = Shape::None;
    Rgba fill{0xcc, 0xcc, 0xcc, 0xff};
    std::optional<Rgba> stroke;  // none: no outline
    LabelTemplate label;
    std::string fillFrom;  // child whose frame picks the fill from the palette
    bool palette = false;  // this clip's own frame picks its fill from the palette
    bool variant = false;  // the frame number changes the shape's proportions
    double alpha = 1.0;
    // The family of art files drawn instead of the shape, one a frame:
    // <art directory>/<art>/<frame:03d>.svg. The shape stays the stand-in
    // while a file is missing or broken; empty: the shape alone.
    std::string art;
    int artFrame = 0;  // the one file every frame draws (a skin's shape, its tone the colour); 0: the frame's
    int artFrameAt(int frame) const { return artFrame > 0 ? artFrame : frame; }
};

// <artDirectory>/<family>/<frame:03d>.svg: one file a frame of a look's art.
std::string artFile(std::string_view artDirectory, std::string_view family, int frame);

struct TextSpec {
    std::string initial;
    int size = 18;
    Align align = Align::Left;
    Rgba colour{0x20, 0x20, 0x20, 0xff};
    int maxChars = 0;  // an input field's limit in characters; 0: none
    bool fit = false;  // a text taller than the box is drawn smaller, then cut at the box
};

struct ClassSpec;

struct ChildSpec {
    std::string name;
    std::string cls;                  // "TextField" for a text field
    const ClassSpec* type = nullptr;  // the class, found at load; null for a text field or an unknown class
    int from = 1, to = 1'000'000;     // span of the parent's frames on which it exists
    Box box;
    std::map<int, Placement> boxes;  // where the art moves it: its place from that parent frame on
    std::optional<TextSpec> text;
    bool visible = true;
    int layer = 0;  // display order: higher layers on top, then catalogue order
    int index = 0;  // display order among the catalogue's children

    Placement placementAt(int parentFrame) const;
};

struct ClassSpec {
    std::string name;
    int frames = 1;
    std::map<std::string, int, std::less<>> labels;
    // Where the art stops the timeline: a class of more than one frame must say
    // ("all", or a list), since a wrong default silently skips scripted frames.
    bool stopsDeclared = false;
    bool stopsEverywhere = true;
    std::set<int> stops;  // used when !stopsEverywhere
    Box size;             // the art's own box when a child gives none (x, y: origin)
    Look look;
    std::map<int, Look> frameLooks;
    std::optional<bool> hit;  // default: it has art on the frame
    std::set<int> hitFrames;  // when set, only these frames take input
    std::vector<ChildSpec> children;

    const Look& lookAt(int frame) const;
    bool stopsAt(int frame) const { return stopsEverywhere || stops.count(frame) > 0; }
    std::optional<int> labelFrame(std::string_view label) const;
    std::string labelAt(int frame) const;  // "" where none
    bool takesInputAt(int frame) const;
};

class Catalogue {
public:
    Catalogue() = default;
    // Children point at their classes: a copy would point into the original.
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;
    Catalogue(Catalogue&&) = default;
    Catalogue& operator=(Catalogue&&) = default;

    // Reads every *.json file of the folder; throws std::runtime_error on a bad file.
    static Catalogue loadDirectory(const std::string& dir);
    static Catalogue fromJsonText(const std::string& text);  // for tests

    void merge(const std::string& jsonText, const std::string& origin);
    // Fails on children of unknown classes, labels outside the frames, a class of
    // several frames that does not declare its stops, a colour, shape or
    // alignment that is none of ours and the like, and every class and frame
    // whose look names art that has no readable file.
    std::vector<std::string> problems() const;

    const ClassSpec* find(const std::string& cls) const;
    const ClassSpec& require(const std::string& cls) const;  // throws when missing
    const std::map<std::string, ClassSpec>& classes() const { return classes_; }

    static std::string defaultDirectory();  // next to the executable, else the source tree

    // Where the looks' art files are: "art" beside the catalogue's folder
    // when loaded from one; empty (no files drawn) otherwise, unless set.
    const std::string& artDirectory() const { return artDirectory_; }
    void setArtDirectory(std::string dir) { artDirectory_ = std::move(dir); }

private:
    // Adds the extensions and points each child at its class.
    void finish();
    void missingArt(const ClassSpec& desc, std::vector<std::string>& out) const;
    std::map<std::string, ClassSpec> classes_;
    std::string artDirectory_;
    std::vector<std::string> readProblems_;  // words and colours found bad while reading
    // Children and labels that other files add to a class (each screen adds its own
    // children to the main movie), applied once every class is known.
    std::vector<std::pair<std::string, std::string>> extensions_;  // class, json
};

}  // namespace kl
