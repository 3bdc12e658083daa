/*
 * Turns JSON descriptions of clip classes into ClassSpec records and answers questions about them
 * by name and by frame. Each text goes through merge, which stores its classes and sets its
 * extensions aside; finish then applies those extensions and links the children to their classes.
 * The links are plain pointers into the class map, so finish has to come after the last merge.
 * Malformed structure throws while reading, whereas unknown words and colours are collected and
 * come back from problems, along with the checks it makes itself.
 */
#include "platform/runtime/catalogue.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>

#include "platform/base/content_file.h"

namespace kl {

namespace fs = std::filesystem;
using nlohmann::json;

// A frame's own look replaces the class look whole. Nothing is combined here, because readClass
// has already filled the gaps from the class look.
const Look& ClassSpec::lookAt(int frame) const {
    const auto it = frameLooks.find(frame);
    return it != frameLooks.end() ? it->second : look;
}

std::optional<int> ClassSpec::labelFrame(const std::string_view label) const {
    const auto it = labels.find(label);
    if (it == labels.end()) return std::nullopt;
    return it->second;
}

// Labels are walked in name order, so of two labels on one frame the alphabetically first is
// returned: "idle" and "start" both on frame 1 give "idle".
std::string ClassSpec::labelAt(int frame) const {
    for (const auto& [name, f] : labels)
        if (f == frame) return name;
    return {};
}

// The entry in force is the last one at or before the frame, found one step back from the first
// entry past it. With entries at 5 and 10, frame 4 uses the plain box, frames 5 to 9 the first
// entry and 10 onwards the second.
Placement ChildSpec::placementAt(const int parentFrame) const {
    const auto it = boxes.upper_bound(parentFrame);
    return it == boxes.begin() ? Placement{box} : std::prev(it)->second;
}

// The most specific setting decides. A non-empty hitFrames overrides hit, so hitFrames {2} leaves
// frame 1 without input even when hit is true; with neither given, the frame needs a look with a
// shape.
bool ClassSpec::takesInputAt(int frame) const {
    if (!hitFrames.empty()) return hitFrames.count(frame) > 0;
    if (hit) return *hit;
    return lookAt(frame).shape != Shape::None;
}

std::optional<Rgba> parseColour(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    // Measured after the # is gone, so "" and "#" both fail here. The limit of six digits also
    // keeps the value within 24 bits.
    if (text.size() != 6 && text.size() != 3) return std::nullopt;
    std::uint32_t v = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        v = v << 4 | static_cast<std::uint32_t>(digit);
    }
    // The short form doubles each digit: "1a2" is read as 0x1a2 and spread out to 0x11aa22.
    if (text.size() == 3)
        v = ((v & 0xf00) << 12 | (v & 0xf00) << 8) | ((v & 0x0f0) << 8 | (v & 0x0f0) << 4) |
            ((v & 0x00f) << 4 | (v & 0x00f));
    // Each cast keeps the low eight bits, which drops the channels above. The text cannot give an
    // alpha, so the result is opaque.
    return Rgba{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
                0xff};
}

// The match is exact, case included: "Rect" is not a shape and gives nullopt.
std::optional<Shape> parseShape(const std::string_view text) {
    static constexpr std::pair<std::string_view, Shape> names[] = {
        {"none", Shape::None},       {"rect", Shape::Rect},         {"round", Shape::Round},
        {"ellipse", Shape::Ellipse}, {"triangle", Shape::Triangle}, {"star", Shape::Star}};
    for (const auto& [name, shape] : names)
        if (text == name) return shape;
    return std::nullopt;
}

std::optional<Align> parseAlign(const std::string_view text) {
    if (text == "left") return Align::Left;
    if (text == "center") return Align::Center;
    if (text == "right") return Align::Right;
    return std::nullopt;
}

// Splits the text so that there is one part more than there are marks, which at() relies on to put
// a number between neighbours. Empty text leaves no parts at all, and that is what empty() tests.
LabelTemplate::LabelTemplate(std::string_view text) {
    if (text.empty()) return;
    constexpr std::string_view mark = "{frame}";
    for (auto at = text.find(mark); at != std::string_view::npos; at = text.find(mark)) {
        parts_.emplace_back(text.substr(0, at));
        text.remove_prefix(at + mark.size());
    }
    // The tail is added even when it is empty. "Day {frame}" becomes "Day " and "", and without
    // the second part at() would take it for a label without marks.
    parts_.emplace_back(text);
}

// The result may refer to scratch, so it holds only until the caller changes or reuses that
// string. Labels without marks are returned from the template itself, with no copying.
const std::string& LabelTemplate::at(const int frame, std::string& scratch) const {
    static const std::string none;
    if (parts_.empty()) return none;
    if (parts_.size() == 1) return parts_.front();
    const std::string number = std::to_string(frame);
    scratch = parts_.front();
    // Parts "a", "b" and "" on frame 7 give "a7b7".
    for (std::size_t i = 1; i < parts_.size(); ++i) {
        scratch += number;
        scratch += parts_[i];
    }
    return scratch;
}

std::string artFile(const std::string_view artDirectory, const std::string_view family, const int frame) {
    // Sixteen bytes hold the slash, up to ten digits, the extension and the closing zero, so every
    // positive int fits. Three digits are a minimum: 7 gives /007.svg and 1234 gives /1234.svg.
    char name[16];
    std::snprintf(name, sizeof name, "/%03d.svg", frame);
    std::string path(artDirectory);
    path += '/';
    path += family;
    path += name;
    return path;
}

namespace {

void sortChildren(ClassSpec& desc);

Box readBox(const json& j) {
    if (!j.is_array() || j.size() != 4) throw std::runtime_error("a box is [x, y, w, h]");
    return Box{j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
}

// [x, y, w, h], [x, y, w, h, scaleX, scaleY] or [x, y, w, h, scaleX, scaleY, rotation].
Placement readPlacement(const json& j) {
    Placement p;
    // Only the longer forms set scaled, which is what lets Clip::place overwrite a clip's scale
    // and rotation. Any other length, five for instance, ends in readBox and throws.
    if (j.is_array() && (j.size() == 6 || j.size() == 7)) {
        p.box = readBox(json::array({j[0], j[1], j[2], j[3]}));
        p.scaled = true;
        p.scaleX = j[4].get<double>();
        p.scaleY = j[5].get<double>();
        if (j.size() == 7) p.rotation = j[6].get<double>();
    } else {
        p.box = readBox(j);
    }
    return p;
}

// A word or colour that is none of ours is drawn as it always was (grey, no
// shape, on the left) and reported.
template <class T>
T readValue(const json& j, std::optional<T> (*parse)(std::string_view), const T fallback, const char* what,
            const std::string& where, std::vector<std::string>& problems) {
    // A value that is not a string throws here and ends the load. Only a string that parse does
    // not know is reported and replaced by the fallback.
    const std::string text = j.get<std::string>();
    if (const auto v = parse(text)) return *v;
    problems.push_back(where + ": " + what + " " + text);
    return fallback;
}

Rgba readColour(const json& j, const std::string& where, std::vector<std::string>& problems) {
    return readValue(j, parseColour, Rgba{0xcc, 0xcc, 0xcc, 0xff}, "bad colour", where, problems);
}

// Works on its own copy of base and changes only the keys that are present. With a red rect as
// base, a frame look giving just a green fill yields a green rect.
Look readLook(const json& j, Look base, const std::string& where, std::vector<std::string>& problems) {
    if (j.contains("shape"))
        base.shape = readValue(j["shape"], parseShape, Shape::None, "unknown shape", where, problems);
    if (j.contains("fill")) base.fill = readColour(j["fill"], where, problems);
    if (j.contains("stroke")) {
        // An empty string removes an inherited outline, while leaving the key out keeps it.
        if (j["stroke"].get<std::string>().empty())
            base.stroke.reset();
        else
            base.stroke = readColour(j["stroke"], where, problems);
    }
    if (j.contains("label")) base.label = LabelTemplate(j["label"].get<std::string>());
    base.fillFrom = j.value("fillFrom", base.fillFrom);
    base.palette = j.value("palette", base.palette);
    base.variant = j.value("variant", base.variant);
    base.alpha = j.value("alpha", base.alpha);
    base.art = j.value("art", base.art);
    base.artFrame = j.value("artFrame", base.artFrame);
    return base;
}

// "hairbt{1..20}" → prefix "hairbt", 1, 20.
bool parseFamily(const std::string& name, std::string& prefix, int& first, int& last, std::string& suffix) {
    // Compiled once, on first use. The first group is greedy, so in a name with two ranges the
    // last is the one split off and the earlier one stays in the prefix.
    static const std::regex re(R"(^(.*)\{(\d+)\.\.(\d+)\}(.*)$)");
    std::smatch m;
    if (!std::regex_match(name, m, re)) return false;
    prefix = m[1];
    // The pattern admits digits only, but std::stoi still throws on a number too large for an int.
    first = std::stoi(m[2]);
    last = std::stoi(m[3]);
    suffix = m[4];
    return true;
}

// Appends to the children already there, so it serves both a class's first reading and its later
// extensions. The indexes given here are provisional: callers must run sortChildren afterwards.
void readChildren(const json& list, ClassSpec& desc, std::vector<std::string>& problems) {
    for (const auto& c : list) {
        ChildSpec base;
        base.name = c.at("name").get<std::string>();
        // The presence of "text" decides the kind of child. A "class" key beside it is not read,
        // but without "text" a missing "class" throws.
        if (c.contains("text")) {
            base.cls = "TextField";
            TextSpec t;
            const auto& tj = c["text"];
            t.initial = tj.value("initial", "");
            t.size = tj.value("size", 18);
            const std::string where = desc.name + "/" + base.name;
            if (tj.contains("align"))
                t.align = readValue(tj["align"], parseAlign, Align::Left, "unknown alignment", where, problems);
            if (tj.contains("colour")) t.colour = readColour(tj["colour"], where, problems);
            t.maxChars = tj.value("maxChars", 0);
            t.fit = tj.value("fit", false);
            base.text = t;
        } else {
            base.cls = c.at("class").get<std::string>();
        }
        // A pair [2, 5] is an inclusive span and a single number 3 means frame 3 alone. Without
        // the key the child keeps the default span from frame 1.
        if (c.contains("frames")) {
            const auto& f = c["frames"];
            if (f.is_array()) {
                base.from = f.at(0).get<int>();
                base.to = f.at(1).get<int>();
            } else {
                base.from = base.to = f.get<int>();
            }
        }
        if (c.contains("box")) base.box = readBox(c["box"]);
        // JSON keys are strings, so they are converted to numbers. That makes the map order 9
        // before 10, as the search in placementAt needs.
        if (c.contains("boxes"))
            for (const auto& [frame, b] : c["boxes"].items()) base.boxes[std::stoi(frame)] = readPlacement(b);
        base.visible = c.value("visible", true);
        base.layer = c.value("layer", 0);

        std::string prefix, suffix;
        int first = 0, last = 0;
        // A name with a range stands for a whole row or grid of children that share every other
        // setting. A range that runs backwards, such as {5..1}, adds none.
        if (parseFamily(base.name, prefix, first, last, suffix)) {
            const json grid = c.value("grid", json::object());
            // At least one column, since the number divides below.
            const int cols = std::max(1, grid.value("cols", 1));
            const double dx = grid.value("dx", 0.0), dy = grid.value("dy", 0.0);
            for (int i = first; i <= last; ++i) {
                ChildSpec one = base;
                one.name = prefix + std::to_string(i) + suffix;
                const int k = i - first;
                // Fills the grid row by row. For {1..6} with 3 columns, dx 40 and dy 50, child 5
                // has k = 4, so it moves by 40 across (4 % 3 = 1) and 50 down (4 / 3 = 1). Only
                // the plain box is shifted; the entries in boxes are copied unchanged.
                one.box.x += dx * (k % cols);
                one.box.y += dy * (k / cols);
                one.index = static_cast<int>(desc.children.size());
                desc.children.push_back(std::move(one));
            }
        } else {
            base.index = static_cast<int>(desc.children.size());
            desc.children.push_back(std::move(base));
        }
    }
}

ClassSpec readClass(const std::string& name, const json& j, std::vector<std::string>& problems) {
    ClassSpec desc;
    desc.name = name;
    // Never below 1, because Clip::frameWithin clamps to the range from 1 to this number.
    desc.frames = std::max(1, j.value("frames", 1));
    if (j.contains("labels"))
        for (const auto& [label, frame] : j["labels"].items()) desc.labels[label] = frame.get<int>();
    if (j.contains("stops")) {
        // Records that the key was there at all, so that problems() can tell a chosen "all" from
        // the default.
        desc.stopsDeclared = true;
        const auto& s = j["stops"];
        if (s.is_string()) {
            if (s.get<std::string>() != "all")
                throw std::runtime_error(name + ": stops is \"all\" or a list of frames");
            desc.stopsEverywhere = true;
        } else {
            // An empty list is a valid answer too: the timeline then stops nowhere by itself.
            desc.stopsEverywhere = false;
            for (const auto& f : s) desc.stops.insert(f.get<int>());
        }
    }
    if (j.contains("size")) desc.size = readBox(j["size"]);
    // Has to be read before the frame looks, which take it as their base.
    if (j.contains("look")) desc.look = readLook(j["look"], desc.look, name, problems);
    if (j.contains("frameLooks"))
        for (const auto& [frame, l] : j["frameLooks"].items())
            desc.frameLooks[std::stoi(frame)] = readLook(l, desc.look, name + " frame " + frame, problems);
    if (j.contains("hit")) desc.hit = j["hit"].get<bool>();
    if (j.contains("hitFrames"))
        for (const auto& f : j["hitFrames"]) desc.hitFrames.insert(f.get<int>());
    if (j.contains("children")) readChildren(j["children"], desc, problems);
    return desc;
}

}  // namespace

namespace {
void sortChildren(ClassSpec& desc) {
    // Stability keeps catalogue order within a layer: children on layers 0, 1, 0 come out as
    // first, third, second.
    std::stable_sort(desc.children.begin(), desc.children.end(),
                     [](const ChildSpec& a, const ChildSpec& b) { return a.layer < b.layer; });
    // After this a child's index equals its position. Clip::syncChildren orders live clips by it,
    // and problems() uses it to get back to a child.
    for (std::size_t i = 0; i < desc.children.size(); ++i) desc.children[i].index = static_cast<int>(i);
}
}  // namespace

// May be called several times before finish. Nothing is rolled back on failure: classes read
// before the bad one stay in the map.
void Catalogue::merge(const std::string& jsonText, const std::string& origin) {
    try {
        const json doc = json::parse(jsonText);
        if (doc.contains("classes"))
            for (const auto& [name, j] : doc["classes"].items()) {
                // A class is defined once across all the texts. To add to it elsewhere, a text
                // uses "extend".
                if (classes_.count(name)) throw std::runtime_error("class " + name + " defined twice");
                classes_[name] = readClass(name, j, readProblems_);
                sortChildren(classes_[name]);
            }
        // Kept as text until finish, since the class being extended may come in a later file.
        if (doc.contains("extend"))
            for (const auto& [name, j] : doc["extend"].items()) extensions_.emplace_back(name, j.dump());
    } catch (const std::exception& e) {
        // Puts the source in front, so a message reads like "catalogue: class door defined twice".
        throw std::runtime_error(origin + ": " + e.what());
    }
}

// An extension can add children and can add or replace labels; its other keys are not read. The
// children are sorted again because the new ones were appended after the raised layers.
void Catalogue::finish() {
    for (const auto& [name, text] : extensions_) {
        auto it = classes_.find(name);
        if (it == classes_.end()) throw std::runtime_error("extension of unknown class " + name);
        const json j = json::parse(text);
        ClassSpec& desc = it->second;
        if (j.contains("labels"))
            for (const auto& [label, frame] : j["labels"].items()) desc.labels[label] = frame.get<int>();
        if (j.contains("children")) readChildren(j["children"], desc, readProblems_);
        sortChildren(desc);
    }
    // Emptied so that a further call would not add the same children twice.
    extensions_.clear();
    // Found once here, not by name at every creation; an unknown one is
    // reported by problems() and stays null.
    for (auto& [name, desc] : classes_)
        for (auto& child : desc.children) child.type = child.text ? nullptr : find(child.cls);
}

Catalogue Catalogue::fromJsonText(const std::string& text) {
    Catalogue c;
    c.merge(text, "catalogue");
    c.finish();
    // The children's type pointers survive the return: moving a std::map hands over its nodes
    // without relocating the classes in them.
    return c;
}

Catalogue Catalogue::loadDirectory(const std::string& dir) {
    Catalogue c;
    std::vector<fs::path> files;
    // Searches all levels below dir, but takes only .json files that lie directly in a folder
    // named "catalogue".
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json" && e.path().parent_path().filename() == "catalogue")
            files.push_back(e.path());
    // Directory iteration has no fixed order. Sorting makes the merge order repeatable, and with
    // it the display order of children that several files add to one class.
    std::sort(files.begin(), files.end());
    if (files.empty()) throw std::runtime_error("no catalogue files under " + dir);
    for (const auto& f : files) {
        c.merge(readContentFile(f.string()), f.string());
    }
    c.finish();
    fs::path folder(dir);
    // A trailing slash leaves an empty last component, which has to go first. Both "game/assets"
    // and "game/assets/" then lead to "game/art".
    if (folder.filename().empty()) folder = folder.parent_path();
    c.artDirectory_ = (folder.parent_path() / "art").string();
    return c;
}

void Catalogue::missingArt(const ClassSpec& desc, std::vector<std::string>& out) const {
    // A class with no art in any look is passed over without walking its frames.
    if (desc.look.art.empty() && std::none_of(desc.frameLooks.begin(), desc.frameLooks.end(),
                                              [](const auto& f) { return !f.second.art.empty(); }))
        return;
    for (int frame = 1; frame <= desc.frames; ++frame) {
        const Look& look = desc.lookAt(frame);
        if (look.art.empty()) continue;
        // With a fixed artFrame each frame that uses the look checks the same file, so a class of
        // ten such frames reports one missing file ten times.
        const std::string path = artFile(artDirectory_, look.art, look.artFrameAt(frame));
        // Being able to open the file is the whole test; its content is not looked at.
        if (!std::ifstream(path, std::ios::binary).good())
            out.push_back(desc.name + " frame " + std::to_string(frame) + ": no art file " + path);
    }
}

std::vector<std::string> Catalogue::problems() const {
    std::vector<std::string> out = readProblems_;
    for (const auto& [name, desc] : classes_) {
        for (const auto& [label, frame] : desc.labels)
            if (frame < 1 || frame > desc.frames) out.push_back(name + ": label " + label + " outside the frames");
        if (desc.frames > 1 && !desc.stopsDeclared) out.push_back(name + ": several frames but no stops");
        // Holds the position of the latest child seen under each name.
        std::map<std::string, int> seen;
        for (const auto& c : desc.children) {
            if (!c.text && !c.type) out.push_back(name + "/" + c.name + ": unknown class " + c.cls);
            if (c.from > c.to || c.from < 1) out.push_back(name + "/" + c.name + ": bad frame span");
            if (seen.count(c.name)) {
                const auto& other = desc.children[seen[c.name]];
                // Two inclusive spans overlap unless one ends before the other begins: 1 to 5 and
                // 5 to 9 share frame 5, while 1 to 4 and 5 to 9 share none.
                if (!(c.to < other.from || c.from > other.to))
                    out.push_back(name + "/" + c.name + ": two children of one name on one frame");
            }
            seen[c.name] = c.index;
        }
        if (!artDirectory_.empty()) missingArt(desc, out);
    }
    return out;
}

// The pointer refers to the catalogue's own record, so it must not outlive the catalogue.
const ClassSpec* Catalogue::find(const std::string& cls) const {
    const auto it = classes_.find(cls);
    return it == classes_.end() ? nullptr : &it->second;
}

const ClassSpec& Catalogue::require(const std::string& cls) const {
    if (const auto* s = find(cls)) return *s;
    throw std::runtime_error("no clip class " + cls + " in the catalogue");
}

std::string Catalogue::defaultDirectory() {
    // The environment variable wins and is returned without looking at the disk.
    if (const char* env = std::getenv("KIRALOOM_ASSETS")) return env;
    // With an error code the call does not throw where the link cannot be read, and the search
    // falls through to the last resort.
    std::error_code ec;
    const auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/app/bin/run this tries /opt/app/bin/assets and then /opt/app/assets, and takes
        // the first that contains a "catalogue" folder.
        for (const auto& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
            if (fs::exists(candidate / "catalogue")) return candidate.string();
    }
#ifdef KL_SOURCE_ASSETS
    return KL_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

}  // namespace kl
