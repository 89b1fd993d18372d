/*
 * Builds the page on which a title's name and template are edited, with a macro list and a
 * read-only help text. The constructor fills the fields from the title; after that the edits live
 * in the widgets alone until slotApply writes them back. Inserting a macro changes just the
 * template field, so the title is untouched by it.
 */
#include "DTitleDesc.h"

#include "DTitle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Lists the same twelve macros as the combo box below and DTitleTemplate::expand. The three lists
// are separate, so a new macro has to be added to each of them.
const char* const kHelp
    = "This enables you to add custom comment to your files and statements.  \n"
      "The comment is completely configurable and various substitution macros are available to insert "
      "useful information into the comment. \n"
      "The macros available are:\n"
      "    %AUTHOR% - Author name in the comment\n"
      "    %NAME% - Name of diagram\n"
      "    %DESC% - Description of diagram\n"
      "    %CDATETIME% - Creation date and time\n"
      "    %CDATE% - Creation date\n"
      "    %CTIME% - Creation time\n"
      "    %MDATETIME% - Modification date and time\n"
      "    %MDATE% - Modification date\n"
      "    %MTIME% - Modification time\n"
      "    %DATETIME% - Date and time\n"
      "    %DATE% - Date\n"
      "    %TIME% - Time";

} // namespace

DTitleDesc::DTitleDesc(DTitle* title, QWidget* parent)
    : FGWPropWidget(parent)
    , ptitle(title)
{
    auto* grid = new QGridLayout(this);
    pname = new QLineEdit(title->getName(), this);
    ptemplate = new QTextEdit(this);
    // Text pasted from a formatted source arrives without its formatting, which fits a template
    // that is stored as plain text.
    ptemplate->setAcceptRichText(false);
    ptemplate->setPlainText(title->getComment());
    pmacros = new QComboBox(this);
    pmacros->setEditable(false);
    pmacros->addItems({QStringLiteral("%AUTHOR%"), QStringLiteral("%NAME%"), QStringLiteral("%DESC%"),
        QStringLiteral("%DATETIME%"), QStringLiteral("%DATE%"), QStringLiteral("%TIME%"),
        QStringLiteral("%CDATETIME%"), QStringLiteral("%CDATE%"), QStringLiteral("%CTIME%"),
        QStringLiteral("%MDATETIME%"), QStringLiteral("%MDATE%"), QStringLiteral("%MTIME%")});
    pmacros->setToolTip(tr("This is available macros"));
    pinsert = new QPushButton(tr("Insert"), this);
    pinsert->setToolTip(tr("Click to insert macros in pattern"));
    phelp = new QTextEdit(this);
    phelp->setReadOnly(true);
    phelp->setPlainText(QString::fromLatin1(kHelp));
    phelp->setLineWrapMode(QTextEdit::WidgetWidth);
    phelp->setWordWrapMode(QTextOption::WordWrap);
    phelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = phelp->palette();
    pal.setColor(QPalette::Base, QColor(212, 208, 200));
    phelp->setPalette(pal);

    auto* comment = new QLabel(tr("Comment"), this);
    comment->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* macroRow = new QHBoxLayout;
    macroRow->addWidget(new QLabel(tr("Available Macros"), this));
    macroRow->addWidget(pmacros);
    macroRow->addStretch(1);
    macroRow->addWidget(pinsert);
    macroRow->addStretch(1);
    grid->addWidget(new QLabel(tr("Name"), this), 0, 0);
    grid->addWidget(pname, 0, 1);
    grid->addWidget(comment, 1, 0);
    grid->addWidget(ptemplate, 1, 1);
    grid->addLayout(macroRow, 2, 0, 1, 2);
    grid->addWidget(phelp, 3, 0, 1, 2);
    // Row 1 alone stretches, so extra height goes to the template field and not to the help.
    grid->setRowStretch(1, 1);
    connect(pinsert, &QPushButton::clicked, this, &DTitleDesc::slotInsertMacros);
}

void DTitleDesc::slotInsertMacros()
{
    // The text goes in at the cursor and replaces a selection if there is one. textCursor returns
    // a copy, but that copy edits the same document.
    ptemplate->textCursor().insertText(pmacros->currentText());
}

void DTitleDesc::slotApply()
{
    // Outer white space is dropped from both fields: "  Plan " is stored as "Plan", and blank
    // lines around the template are lost. Inner line breaks stay.
    ptitle->setName(pname->text().trimmed());
    ptitle->setComment(ptemplate->toPlainText().trimmed());
}
