// The tab bar of the document tab widget: close buttons on the tabs and a signal for a release of
// the right mouse button.
#pragma once

#include <QTabBar>

namespace hkwidgets {

class TabBar : public QTabBar
{
    Q_OBJECT

public:
    enum TabPosition
    {
        Top = 0,
        Bottom = 1,
        Left = 2,
        Right = 3
    };

    explicit TabBar(QWidget* parent = nullptr, const char* name = nullptr);
    ~TabBar() override;

    void setViewStyle(int style);
    int viewStyle() const;
    void setTabPosition(TabPosition position);
    TabPosition tabPosition() const;

signals:
    void closeTab(int index);
    void tabRightButtonPressed(int index, const QPoint& global);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Private;
    Private* d;
};

} // namespace hkwidgets
