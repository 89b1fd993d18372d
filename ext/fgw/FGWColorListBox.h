// Chooser of colours: the usual named colours with their swatches, and, with `withCustom`, an
// entry "Custom..." that asks for any colour (through the modal seam).
#pragma once

#include <QColor>
#include <QComboBox>

class FGWColorListBox : public QComboBox
{
    Q_OBJECT
public:
    explicit FGWColorListBox(QWidget* parent = nullptr, bool withCustom = true);

    // Selects the colour, adding it to the list when it is not there.
    void setColor(const QColor& color);
    QColor getColor() const;

signals:
    void colorChanged(const QColor& color);

private:
    int addColor(const QColor& color, const QString& name);
    void onActivated(int index);

    int customIndex = -1;
    QColor last;
};
