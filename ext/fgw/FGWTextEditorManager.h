// Hands out the program's one text-editor manager, so that every SQL editor, value viewer and
// definition page shares one font, overwrite mode and set of margins. The manager is made on the
// first request (under the application object) and lives until it is deleted; afterwards, and
// when none can be made, manager() gives null.
#pragma once

namespace hkwidgets {
class TextEditorManager;
}

class FGWTextEditorManager
{
public:
    static hkwidgets::TextEditorManager* manager();
    // Puts another manager (or none) in its place; returns the one that was there. The caller
    // keeps the ownership of both.
    static hkwidgets::TextEditorManager* setManager(hkwidgets::TextEditorManager* manager);
};
