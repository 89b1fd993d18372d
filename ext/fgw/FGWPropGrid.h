// The two-column "Property"/"Value" grid of property pages: one row per property, its label in
// column 0 (read only) and its editing widget (check box, line edit, combo box) in column 1. No
// cell can be selected, no row header shows, columns neither move nor sort.
//
// The grid keeps its column widths per page class: it reads them (doRestoreWidths) from
// "/Farrowgate/<class>/Col0/Width" and "/Farrowgate/<class>/Col1/Width" of the application's
// settings, <class> being the run-time class name of the page it was made for, and writes them
// back there when it is destroyed, whether its dialog was accepted or not. A page need not call
// doRestoreWidths: the grid does it when it is first shown, once the page is fully built, so that
// a page class derived in a dialect keeps widths of its own. A grid never shown stores nothing.
#pragma once

#include <QString>
#include <QTableWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

class FGWPropGrid : public QTableWidget
{
    Q_OBJECT
public:
    // A grid of `rows` rows on `page`, laid out alone in a vertical box layout on the page when
    // `ownLayout` is true.
    FGWPropGrid(int rows, QWidget* page, bool ownLayout = true);
    ~FGWPropGrid() override;

    // Puts `label` into column 0 of `row` and `editor` into column 1, with `toolTip` on both.
    void setRow(int row, const QString& label, QWidget* editor, const QString& toolTip = QString());
    // The same with a new check box, line edit or combo box; the widget is returned.
    QCheckBox* setCheckRow(int row, const QString& label, bool checked, const QString& toolTip = QString());
    QLineEdit* setLineRow(int row, const QString& label, const QString& text, const QString& toolTip = QString());
    QComboBox* setComboRow(int row, const QString& label, const QStringList& items, const QString& current,
        bool editable, const QString& toolTip = QString());

    // Reads the stored widths (by default the first column fits its labels); once only.
    void doRestoreWidths();
    // The settings key of a column's width for a page class.
    static QString getWidthKey(const QString& className, int column);
    // A page with more than one grid names the others, so that each keeps widths of its own: their
    // keys are "/Farrowgate/<class>/<name>/Col0/Width" and so on. Call before the grid is shown.
    void setWidthName(const QString& name) { stringWidthName = name; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void doSaveWidths();

    QWidget* page;
    QString stringClass; // the page class whose widths are kept; set by doRestoreWidths
    QString stringWidthName; // the grid's own part of its keys, on a page of several grids
};
