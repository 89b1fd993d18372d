// A dialog of tabbed pages above an OK button and, when asked for, a Cancel button beside it. The
// dialog owns its pages; it applies nothing itself: its owner reads or applies the pages after
// exec() returns. exec() goes through the modal seam, so tests answer it without a window.
#pragma once

#include <QDialog>
#include <QIcon>

class QDialogButtonBox;
class QTabWidget;

class FGWTabDialog : public QDialog
{
    Q_OBJECT
public:
    FGWTabDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
        Qt::WindowFlags flags = Qt::WindowFlags());

    // Adds a page as the last tab; the dialog takes it over.
    void addTab(QWidget* page, const QString& label);
    void addTab(QWidget* page, const QIcon& icon, const QString& label);
    // Adds the Cancel button (once).
    void setCancelButton();

    QTabWidget* getTabWidget() const { return tabs; }

public slots:
    int exec() override;

private:
    QTabWidget* tabs;
    QDialogButtonBox* buttons;
};
