// The editor's pages, one row each. A page's own file gives its entry and
// its PageDraw here (declared in pages.h); the panel and the creation loop
// only read this table.
#include "editor_panel.h"
#include "pages.h"

namespace kl {

namespace {

constexpr std::array<EditorPage, 13> kPages{{
    // custompage, panel frame, tab marker, name, entry, draw, second frame, its entry
    {5, 5, 1, "presets", nullptr, nullptr, 0, nullptr},
    {6, 6, 2, "body", nullptr, nullptr, 7, nullptr},
    {7, 8, 3, "hair", nullptr, nullptr, 0, nullptr},
    {8, 9, 4, "eyes", nullptr, nullptr, 0, nullptr},
    {9, 10, 4, "mouth", nullptr, nullptr, 0, nullptr},
    {10, 11, 4, "accessory1", nullptr, nullptr, 0, nullptr},
    {11, 12, 4, "accessory2", nullptr, nullptr, 0, nullptr},
    {12, 13, 5, "clothes", nullptr, nullptr, 0, nullptr},
    {13, 14, 6, "hats", nullptr, nullptr, 0, nullptr},
    {14, 15, 7, "weapons", nullptr, nullptr, 0, nullptr},
    {15, 16, 8, "capes", nullptr, nullptr, 0, nullptr},
    {16, 17, 9, "pet", nullptr, nullptr, 0, nullptr},
    {17, 18, 10, "profile", nullptr, nullptr, kCardViewFrame, enterCardView},
}};

}  // namespace

std::span<const EditorPage> editorPages() { return kPages; }

}  // namespace kl
