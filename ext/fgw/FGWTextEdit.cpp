/*
 * Shares one editor among several texts. The shown text lives in the editor and its entry in
 * `texts` may be out of date until doKeepShown() copies it back on a switch.
 */
#include "FGWTextEdit.h"

#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

FGWTextEdit::FGWTextEdit(QWidget* parent)
    : QWidget(parent)
    , tabs(new QTabBar(this))
    , editor(new QPlainTextEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    tabs->setObjectName(QStringLiteral("titles"));
    tabs->setDocumentMode(true);
    tabs->setExpanding(false);
    editor->setObjectName(QStringLiteral("text"));
    layout->addWidget(tabs);
    layout->addWidget(editor, 1);
    connect(tabs, &QTabBar::currentChanged, this, [this](int index) { setCurrentText(index); });
}

int FGWTextEdit::doAddText(const QString& title, const QString& text)
{
    texts.append(text);
    // A tab bar makes its first tab current and signals it; blocking this leaves the first display
    // to the explicit call below.
    const QSignalBlocker block(tabs);
    const int index = tabs->addTab(title);
    if (nShown < 0)
        setCurrentText(index);
    return index;
}

void FGWTextEdit::doKeepShown()
{
    if (nShown >= 0 && nShown < texts.size())
        texts[nShown] = editor->toPlainText();
}

void FGWTextEdit::setCurrentText(int index)
{
    if (index < 0 || index >= texts.size())
        return;
    // Has to run before nShown changes, or the old text would be stored under the new index.
    doKeepShown();
    nShown = index;
    {
        // Without the block, the tab change would call this method again from within itself.
        const QSignalBlocker block(tabs);
        tabs->setCurrentIndex(index);
    }
    editor->setPlainText(texts.at(index));
}

int FGWTextEdit::getCurrentText() const
{
    return nShown;
}

QString FGWTextEdit::getText(int index) const
{
    if (index < 0 || index >= texts.size())
        return QString();
    // The shown text is read from the editor, where the latest typing is.
    return index == nShown ? editor->toPlainText() : texts.at(index);
}

QString FGWTextEdit::getTitle(int index) const
{
    return tabs->tabText(index);
}
