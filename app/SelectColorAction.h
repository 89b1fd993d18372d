// A colour action for the format tool bars: its tool button opens a menu with the palette panel and
// the standard colour dialog, its icon shows the current colour in a band, and a pick (or a
// trigger of the action) emits activated with the colour. Kinds: 0 text colour, 1 line colour,
// 2 fill colour.
#pragma once

#include <QAction>
#include <QColor>

class QMenu;
class QToolButton;

namespace hkwidgets {

class ColorPanel;

class SelectColorAction : public QAction
{
    Q_OBJECT
public:
    SelectColorAction(int kind, QObject* parent, const char* name, const QIcon& icon = QIcon());
    ~SelectColorAction() override;

    QColor getCurrentColor() const { return colorCurrent; }
    int getKind() const { return nKind; }
    QMenu* getMenu() const { return menu; }
    ColorPanel* getPalettePanel() const { return panelPalette; }
    ColorPanel* getCustomPanel() const { return panelCustom; }
    // The pixels of the kind's band, inclusive ranges.
    static QList<QRect> getBand(int kind);

    // The menu drops down at once from the button.
    void setupToolButton(QToolButton* button);
    // A tool button gets a fixed height of 22 and the menu; other widgets are left alone.
    void setupWidget(QWidget* widget);

public slots:
    void setCurrentColor(const QColor& color);
    void setActiveColor(const QColor& color);
    virtual void activate();

protected slots:
    void selectColorDialog();
    void panelColorSelected(const QColor& color);
    void panelReject();
    virtual void slotActivated();
    virtual void slotChanged();

signals:
    void activated(const QColor& color);

private:
    void init(const QIcon& icon);
    void updateIcon();
    static QPixmap getBuiltInIcon(int kind);

    int nKind;
    QMenu* menu = nullptr;
    ColorPanel* panelPalette = nullptr;
    ColorPanel* panelCustom = nullptr;
    QColor colorCurrent;
};

} // namespace hkwidgets
