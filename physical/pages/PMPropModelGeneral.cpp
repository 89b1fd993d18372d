/*
 * Builds a form of captions and fields from the model and writes the edited texts back on apply. A
 * local lambda places each row and counts it, so the order of the calls is the order on screen.
 * Editors are kept as members because slotApply reads them from there; values shown in plain
 * labels are not kept. Field and model meet only in the constructor and in slotApply, so an edit
 * reaches the model on apply and not before.
 */
#include "PMPropModelGeneral.h"

#include "PMModel.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

PMPropModelGeneral::PMPropModelGeneral(PMModel* m, QWidget* parent)
    : FGWPropWidget(parent)
    , model(m)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    // Row 2 is the comment (OID is 0, Name is 1), which takes the spare height. A row inserted
    // above it means changing this number.
    grid->setRowStretch(2, 10);
    grid->setColumnStretch(1, 10);
    int row = 0;
    // Adds one row at the running position and returns its caption, so that a caller can still
    // adjust it. The row counter is captured by reference, which is how it advances from call to
    // call.
    auto addRow = [&](const QString& label, QWidget* widget, const QString& tip) -> QLabel* {
        auto* caption = new QLabel(label, this);
        grid->addWidget(caption, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(widget, row, 1);
        if (!tip.isEmpty())
            widget->setToolTip(tip);
        ++row;
        return caption;
    };
    addRow(tr("OID"), new QLabel(QString::number(model->getOID()), this), QString());
    lineName = new QLineEdit(model->getName(), this);
    lineName->setObjectName(QStringLiteral("name"));
    addRow(tr("Name"), lineName, tr("a short, simple, and meaningful name to give this model"));
    textComment = new QTextEdit(this);
    textComment->setObjectName(QStringLiteral("comment"));
    // Pasted formatting is dropped at once, so what the user sees is what toPlainText later
    // returns.
    textComment->setAcceptRichText(false);
    textComment->setPlainText(model->getComment());
    // Captions are centred vertically by default; beside this tall editor the caption moves to the
    // top, level with the first line.
    grid->setAlignment(addRow(tr("Comment"), textComment, QString()), Qt::AlignLeft | Qt::AlignTop);
    lineAuthor = new QLineEdit(model->getAuthor(), this);
    lineAuthor->setObjectName(QStringLiteral("author"));
    addRow(tr("Author"), lineAuthor, tr("the author of this model"));
    lineVersion = new QLineEdit(model->getModelVersion(), this);
    lineVersion->setObjectName(QStringLiteral("version"));
    addRow(tr("Version"), lineVersion, tr("model revision identifier"));
    editCreated = new QDateTimeEdit(model->getCreationDate(), this);
    editCreated->setObjectName(QStringLiteral("created"));
    addRow(tr("Created"), editCreated, tr("the date/time this model created"));
    editModified = new QDateTimeEdit(model->getModificationDate(), this);
    editModified->setObjectName(QStringLiteral("modified"));
    addRow(tr("Modification"), editModified, tr("the date/time this model last modified"));
    addRow(tr("File Name"), new QLabel(model->getFileName(), this), tr("model file name"));
    auto* dbms = new QLabel(model->getDatabaseType(), this);
    dbms->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The tip goes on the returned caption here, not on the field as addRow would do it, hence the
    // empty tip in the call.
    addRow(tr("DBMS"), dbms, QString())
        ->setToolTip(tr("model options and validation are chosen using this database type"));
    lineDatabase = new QLineEdit(model->getDatabaseName(), this);
    lineDatabase->setObjectName(QStringLiteral("database"));
    addRow(tr("Database"), lineDatabase, tr("a database name"));
    lineName->setFocus();
}

void PMPropModelGeneral::slotApply()
{
    // Outer white space is cut from each text: "  Shop " is stored as "Shop", and a field of
    // blanks alone as an empty text.
    model->setComment(textComment->toPlainText().trimmed());
    model->setAuthor(lineAuthor->text().trimmed());
    model->setModelVersion(lineVersion->text().trimmed());
    model->setDatabaseName(lineDatabase->text().trimmed());
    model->setName(lineName->text().trimmed());
}
