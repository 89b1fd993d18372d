// The help viewer's own artwork: books and a page for the contents tree, arrows for the Go actions
// and the window icon. They are drawn, so that the viewer looks the same on every desktop.
#pragma once

#include <QIcon>

class HelpIcons
{
public:
    static QIcon bookClose();
    static QIcon bookOpen();
    static QIcon bookItem();
    static QIcon goBack();
    static QIcon goForward();
    static QIcon goUp();
    static QIcon goHome();
    static QIcon goSync();
    static QIcon window();
};
