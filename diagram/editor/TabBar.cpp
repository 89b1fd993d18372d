/*
 * Adds close buttons and a right-button signal to QTabBar. The constructor forwards
 * tabCloseRequested as closeTab, so a click on a close button reaches the owner as an index and no
 * tab is removed here. View style and tab position are kept in Private and translated into Qt's
 * closable flag and tab shape.
 */
#include "TabBar.h"

#include <QMouseEvent>

namespace hkwidgets {

struct TabBar::Private
{
    int nTabPosition = 0;
    int nViewStyle = 1;
};

TabBar::TabBar(QWidget* parent, const char* /*name*/)
    : QTabBar(parent)
    , d(new Private)
{
    setTabsClosable(true);
    connect(this, &QTabBar::tabCloseRequested, this, &TabBar::closeTab);
}

TabBar::~TabBar()
{
    delete d;
}

void TabBar::setViewStyle(int style)
{
    d->nViewStyle = style;
    // Only bit 0 matters for the buttons: styles 1 and 3 show them, 2 hides them.
    setTabsClosable((style & 1) != 0);
}

int TabBar::viewStyle() const
{
    return d->nViewStyle;
}

void TabBar::setTabPosition(TabPosition position)
{
    d->nTabPosition = position;
    switch (position) {
    case Bottom:
        setShape(QTabBar::RoundedSouth);
        break;
    case Left:
        setShape(QTabBar::RoundedWest);
        break;
    case Right:
        setShape(QTabBar::RoundedEast);
        break;
    default:
        setShape(QTabBar::RoundedNorth);
        break;
    }
}

TabBar::TabPosition TabBar::tabPosition() const
{
    return TabPosition(d->nTabPosition);
}

void TabBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit tabRightButtonPressed(currentIndex(), event->globalPosition().toPoint());
    QTabBar::mouseReleaseEvent(event);
}

} // namespace hkwidgets
