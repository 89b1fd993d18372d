/*
 * Shows one of two stored texts, generated or hand-written, in a single editor, with the check box
 * deciding which. The text on display can be newer than its stored string, so the text getters
 * read the editor for the active mode and the string for the other one. A click that unticks the
 * box saves the manual edit before the generated text replaces it, while the text setters update a
 * string and touch the editor only if its mode is active.
 */
#include "PMPropPreviewTab.h"

#include "FGWTextEditorManager.h"
#include "TextEditor.h"
#include "TextEditorManager.h"

#include <QCheckBox>
#include <QFont>
#include <QSettings>
#include <QVBoxLayout>

namespace {
// The SQL file editor's font keys: the preview shows scripts in the font chosen for SQL files.
const char* const kFontPrefix = "/Farrowgate/SQLFileEditorEditorArea/Defaults/";
}

PMPropPreviewTab::PMPropPreviewTab(bool manual, const QString& autoText, const QString& manualText,
    QWidget* parent, const QString& highlightMode)
    : QWidget(parent)
    , stringAuto(autoText)
    , stringManual(manualText)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    checkManual = new QCheckBox(tr("Manual"), this);
    checkManual->setObjectName(QStringLiteral("manual"));
    checkManual->setToolTip(tr("Use the text below in place of the generated script."));
    checkManual->setChecked(manual);
    layout->addWidget(checkManual);

    QFont font;
    const QSettings settings;
    const QString prefix = QString::fromLatin1(kFontPrefix);
    font.setFamily(settings.value(prefix + QStringLiteral("FontFamily"), font.family()).toString());
    const int points = settings.value(prefix + QStringLiteral("FontPoints"), font.pointSize()).toInt();
    // QFont reports -1 points when its size is given in pixels; such a value, or a stored zero,
    // leaves the font's own size.
    if (points > 0)
        font.setPointSize(points);

    hkwidgets::TextEditorManager* manager = FGWTextEditorManager::manager();
    editor = manager ? manager->createEditor(this) : new hkwidgets::TextEditor(this);
    editor->setObjectName(QStringLiteral("editor"));
    editor->setFont(font);
    editor->setHighlight(highlightMode);
    if (manual)
        doShow(stringManual, true);
    else
        doShow(stringAuto, false);
    layout->addWidget(editor, 1);
    // The clicked signal is sent for a user's click but not for setChecked, so setManual does not
    // run the slot.
    connect(checkManual, &QCheckBox::clicked, this, &PMPropPreviewTab::slotManualClicked);
}

PMPropPreviewTab::~PMPropPreviewTab()
{
    // Deleting the child here takes it out of the parent's list, so QWidget's destructor does not
    // delete it again.
    delete editor;
}

void PMPropPreviewTab::doShow(const QString& text, bool editable)
{
    editor->setReadOnly(false);
    editor->setText(text);
    editor->setReadOnly(!editable);
    editor->moveCursor(0, 0);
}

void PMPropPreviewTab::slotManualClicked()
{
    if (checkManual->isChecked()) {
        doShow(stringManual, true);
    } else {
        // Must come before doShow, which overwrites the editor: typing X, unticking and ticking
        // again brings X back from stringManual.
        stringManual = editor->text();
        doShow(stringAuto, false);
    }
}

void PMPropPreviewTab::setManual(bool manual)
{
    if (checkManual->isChecked() != manual)
        checkManual->setChecked(manual);
}

void PMPropPreviewTab::setAutoText(const QString& text)
{
    stringAuto = text;
    if (!checkManual->isChecked()) {
        editor->setReadOnly(false);
        editor->setText(text);
        editor->setReadOnly(true);
    }
}

void PMPropPreviewTab::setManualText(const QString& text)
{
    stringManual = text;
    if (checkManual->isChecked())
        editor->setText(text);
}

bool PMPropPreviewTab::getManual()
{
    return checkManual->isChecked();
}

QString PMPropPreviewTab::getAutoText()
{
    return checkManual->isChecked() ? stringAuto : editor->text();
}

QString PMPropPreviewTab::getManualText()
{
    return checkManual->isChecked() ? editor->text() : stringManual;
}
