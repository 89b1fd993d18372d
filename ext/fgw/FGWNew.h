// A small chooser of object kinds: an icon view of entries (a text and a 48x48 picture each) with
// Ok and Cancel. The caller fills the view, runs the dialog and reads the chosen entry's text.
#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;

class FGWNew : public QDialog
{
    Q_OBJECT
public:
    FGWNew(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~FGWNew() override;

    virtual QListWidget* getIconView() const { return listIcons; }
    // Adds an entry with its text and picture.
    void insertItem(const QString& text, const QString& picture);
    // The text of the current entry, or empty when there is none.
    virtual QString getText() const;
    // A view of 48x48 icons with their texts under them, as the New choosers show their kinds.
    static QListWidget* getNewIconView(QWidget* parent);
    static void insertItem(QListWidget* view, const QString& text, const QString& picture);

private:
    QListWidget* listIcons;
};
