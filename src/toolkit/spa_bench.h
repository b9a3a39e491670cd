#pragma once

// SpaBench: the care workbench, a plain layer that the workbench builder fills with the level's
// tools (child tag kToolTagBase + n for tool n).
//
//   auto bench = SpaBench::create();
//   bench->addChild(tool, 10, SpaBench::kToolTagBase + 3);
//   bench->getTool(1, 3);   // that tool; the page is not used

#include <memory>

#include "toolkit/layer.h"
#include "toolkit/toolkit_tags.h"

class SpaBench : public Layer {
  public:
    static constexpr int kToolTagBase = toolkit_tag::spaBenchToolBase;

    static std::shared_ptr<SpaBench> create();

    int currentPage = 0;

    // The child tagged kToolTagBase + index (null when there is none or it is not a layer); the
    // page is ignored, the bench has one.
    std::shared_ptr<Layer> getTool(int page, int index) const;
};
