#pragma once
// The hooks of the editor's pages, one pair per page file, listed in the
// page table (page_table.cpp).
#include "editor_panel.h"

namespace kl {}  // namespace kl
