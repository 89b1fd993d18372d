// A font chooser: family, point size, bold and italic in one row. Reports each change.
#pragma once

#include <QFont>
#include <QWidget>

class QCheckBox;
class QFontComboBox;
class QSpinBox;

class FGWFont : public QWidget
{
    Q_OBJECT
public:
    explicit FGWFont(QWidget* parent = nullptr, const char* name = nullptr);

    // Shows `font` (the widget's own font is not changed); emits nothing.
    void setFont(const QFont& font);
    QFont getFont() const;

signals:
    void fontChanged(const QFont& font);

private:
    void changed();

    QFontComboBox* family;
    QSpinBox* size;
    QCheckBox* bold;
    QCheckBox* italic;
    QFont current;
    bool setting = false;
};
