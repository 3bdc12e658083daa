#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kl {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Box&) const = default;
};

// A child's place in its parent; the art may also scale it (a figure's heights).
struct Placement {
    Box box;
    bool scaled = false;
    double scaleX = 1, scaleY = 1;
    bool operator==(const Placement&) const = default;
};

// How the placeholder renderer draws a clip on one frame.
struct Look {
    std::string shape = "none";  // none, rect, round, ellipse, triangle, star
    std::string fill = "#cccccc";
    std::string stroke = "";  // empty: no outline
    std::string label;        // "{frame}" is replaced by the frame number
    std::string fillFrom;     // child whose frame picks the fill from the palette
    bool palette = false;     // this clip's own frame picks its fill from the palette
    bool variant = false;     // the frame number changes the shape's proportions
    double alpha = 1.0;
};

struct TextSpec {
    std::string initial;
    int size = 18;
    std::string align = "left";
    std::string colour = "#202020";
    int maxChars = 0;  // an input field's limit in characters; 0: none
    bool fit = false;  // a text taller than the box is drawn smaller, then cut at the box
};

struct ChildSpec {
    std::string name;
    std::string cls;               // "TextField" for a text field
    int from = 1, to = 1'000'000;  // span of the parent's frames on which it exists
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
    // Reads every *.json file of the folder; throws std::runtime_error on a bad file.
    static Catalogue loadDirectory(const std::string& dir);
    static Catalogue fromJsonText(const std::string& text);  // for tests

    void merge(const std::string& jsonText, const std::string& origin);
    // Fails on children of unknown classes, labels outside the frames, a class of
    // several frames that does not declare its stops and the like.
    std::vector<std::string> problems() const;

    const ClassSpec* find(const std::string& cls) const;
    const ClassSpec& require(const std::string& cls) const;  // throws when missing
    const std::map<std::string, ClassSpec>& classes() const { return classes_; }

    static std::string defaultDirectory();  // next to the executable, else the source tree

private:
    void applyExtensions();
    std::map<std::string, ClassSpec> classes_;
    // Children and labels that other files add to a class (each screen adds its own
    // children to the main movie), applied once every class is known.
    std::vector<std::pair<std::string, std::string>> extensions_;  // class, json
};

}  // namespace kl
