// A text editor over a list of named texts (a notes page's "Description" and "Annotation"): a row
// of tabs names the texts, the editor below shows the chosen one. Each text keeps what the user
// typed while another is shown.
#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QTabBar;

class FGWTextEdit : public QWidget
{
    Q_OBJECT
public:
    explicit FGWTextEdit(QWidget* parent = nullptr);

    // Adds a text named `title`; returns its index.
    int doAddText(const QString& title, const QString& text);
    // Shows the text of `index`.
    void setCurrentText(int index);
    int getCurrentText() const;
    // The text of `index` as the user left it (empty for an index out of range).
    QString getText(int index) const;
    int count() const { return int(texts.size()); }
    QString getTitle(int index) const;

    QPlainTextEdit* getEditor() const { return editor; }

private:
    void doKeepShown();

    QTabBar* tabs;
    QPlainTextEdit* editor;
    QStringList texts;
    int nShown = -1;
};
