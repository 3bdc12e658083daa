#pragma once
// The clips of the open page's grid, found when the panel arrives at the
// page and used by every redraw while it stays there, so that a redraw
// builds no name and searches no child per cell. Each clip is held weakly:
// one that the panel has dropped since is found again, never drawn through.
#include <memory>
#include <vector>

namespace kl {

class Clip;
struct PageSpec;

struct PageClips {
    using Handle = std::weak_ptr<Clip>;
    const PageSpec* page = nullptr;  // the row they were found for
    Handle panel;
    std::vector<Handle> buttons, thumbnails;  // one per cell
    std::vector<Handle> pictures;             // per cell, one per picture of the grid
    std::vector<Handle> colours;              // per colour child of the grid, one per cell
    Handle marker, label;
};

}  // namespace kl
