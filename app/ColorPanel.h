// A grid of colour cells, filled with a built-in palette of 146 entries (145 named colours and one
// no-colour entry). A cell reports its colour as `selected`; a click beside the cells as `reject`.
// Cells are recorded by the colour's name (#rrggbb), so a colour is added only once.
#pragma once

#include <QColor>
#include <QMap>
#include <QWidget>

class QGridLayout;

namespace hkwidgets {

class ColorPanelButton;

class ColorPanel : public QWidget
{
    Q_OBJECT
public:
    ColorPanel(QWidget* parent = nullptr, const char* name = nullptr);
    ~ColorPanel() override;

    void setNumCols(int columns);
    int getNumCols() const { return nColumns; }
    // Deletes every cell.
    void clear();
    // Marks the cell of `color`, if there is one, as the active one.
    void setActiveColor(const QColor& color);
    void resetLayout();
    void addButton(ColorPanelButton* button);
    void insertDefaultColors();
    // The cell of a colour, or null; the recorded cells in key order.
    ColorPanelButton* getButton(const QColor& color) const;
    QList<ColorPanelButton*> getButtons() const { return buttons.values(); }
    QGridLayout* getLayout() const { return grid; }

public slots:
    void insertColor(const QColor& color);
    void insertColor(const QColor& color, const QString& name);
    void colorSelected(const QColor& color);

signals:
    void selected(const QColor& color);
    void reject();
    void sizeChanged();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static QString getKey(const QColor& color);

    QGridLayout* grid = nullptr;
    int nColumns = 15;
    int nColumn = 0;
    int nRow = 0;
    QColor colorActive;
    QMap<QString, ColorPanelButton*> buttons;
};

} // namespace hkwidgets
