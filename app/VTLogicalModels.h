// Where the workspace and the projects get their logical models: by default a new LMModel of the
// logical-model library. A test may install another maker, or none, in which case no logical
// model can be made and the containers report that like a physical model without a plug-in.
#pragma once

#include <functional>

class MVCContainer;
class MVCModelFile;

class VTLogicalModels
{
public:
    typedef std::function<MVCModelFile*(MVCContainer* parent)> Maker;

    // Installs the maker (null: none); returns the old one.
    static Maker setMaker(Maker maker);
    // A new, empty logical model under `parent`, or null when no maker is installed.
    static MVCModelFile* create(MVCContainer* parent);
};
