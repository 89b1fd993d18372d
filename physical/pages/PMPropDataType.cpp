/*
 * Lets the user choose a type or a domain and turns the chosen position back into model values on
 * apply. The shared base fills the type choice and, on each change, rebuilds the argument panel
 * and the description; the column page adds the domain choice, and the domain page can append
 * further entries. Type entry 0 is empty and entry k stands for listDataTypes[k - 1], so choice
 * and list must keep the same order. Both page constructors make the choice, the panel and the
 * pane before their first slot call, which uses all three.
 */
#include "PMPropDataType.h"

#include "MVCModel.h"
#include "PMColumn.h"
#include "PMDataType.h"
#include "PMDomain.h"
#include "PMModel.h"
#include "PMPropDataTypeArgs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Serves both as the key of the cached pixmap and as the image source in the pane's HTML, so
// newDescriptionPane() and setDescription() must use the same text.
const char* const kInformation = "FGWinformation";

// Selects the first entry with exactly `text`; without one, the current entry takes the text.
void selectText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else
        combo->setItemText(combo->currentIndex(), text);
}

} // namespace

PMPropDataType::PMPropDataType(QWidget* parent, PMModel* m, const QString&)
    : FGWPropWidget(parent)
    , model(m)
{
    if (model)
        listDataTypes = model->getDataTypes();
}

int PMPropDataType::getMatchingEntry(const QList<PMDataType*>& types, const QString& stored)
{
    const QString upper = stored.toUpper();
    int entry = 0;
    for (int k = 0; k < types.size(); ++k) {
        const PMDataType* type = types.at(k);
        // Without the alias flag one name is compared, or none when the record has no names, which
        // keeps the index within the list.
        const int names = type->nAlias == 0 ? std::min<int>(1, type->listNames.size()) : int(type->listNames.size());
        for (int n = 0; n < names; ++n) {
            if (type->listNames.at(n).toUpper() == upper) {
                // The break ends the name loop only, so later records are still looked at: matches
                // at k = 2 and k = 5 give entry 6, one more than k because entry 0 is empty.
                entry = k + 1;
                break;
            }
        }
    }
    return entry;
}

void PMPropDataType::doFillDataTypes(const QString& storedType)
{
    comboDataType = new QComboBox(this);
    comboDataType->setObjectName(QStringLiteral("dataType"));
    comboDataType->addItem(QString());
    for (const PMDataType* type : std::as_const(listDataTypes))
        comboDataType->addItem(type->stringSyntax);
    // With 20 types, entries 0 to 20 are the empty one and the types, and an unmatched stored type
    // becomes entry 21.
    int entry = getMatchingEntry(listDataTypes, storedType);
    if (entry == 0 && !storedType.isEmpty()) {
        comboDataType->addItem(storedType);
        nUnknownEntry = comboDataType->count() - 1;
        comboDataType->setItemData(nUnknownEntry, tr("Not a data type of this database; kept as it is"),
            Qt::ToolTipRole);
        entry = nUnknownEntry;
    }
    comboDataType->setCurrentIndex(entry);
    // The signal comes from the user's choice and not from setCurrentIndex(), so code that changes
    // the entry must call the slot itself. The slot is virtual, so the column page's override is
    // reached.
    connect(comboDataType, &QComboBox::textActivated, this, &PMPropDataType::slotDataTypeChanged);
}

PMDataType* PMPropDataType::getChosenDataType() const
{
    const int k = comboDataType->currentIndex();
    return k >= 1 && k <= listDataTypes.size() ? listDataTypes.at(k - 1) : nullptr;
}

bool PMPropDataType::getKeepsUnknownType() const
{
    return nUnknownEntry >= 0 && comboDataType->currentIndex() == nUnknownEntry;
}

QString PMPropDataType::getChosenTypeName() const
{
    const PMDataType* type = getChosenDataType();
    return type ? type->listNames.value(0) : QString();
}

void PMPropDataType::setDescription(const QString& html)
{
    // Only the image tag goes through arg(); the html is appended afterwards, so a percent sign in
    // it is not taken for a place marker. It goes in as markup, so callers escape plain text such
    // as names themselves.
    textDescription->setHtml(QStringLiteral("<img src=\"%1\"/>&nbsp;").arg(QLatin1String(kInformation)) + html);
}

QString PMPropDataType::getNoRecordText() const
{
    return QString();
}

void PMPropDataType::slotDataTypeChanged(const QString& syntax)
{
    args->slotDataTypeSyntax(getKeepsUnknownType() ? QString() : syntax);
    const int k = comboDataType->currentIndex();
    if (k == 0) {
        textDescription->clear();
    } else if (getKeepsUnknownType()) {
        setDescription(tr("<B>%1</B> is not a data type of this database. It is kept as it is, with its "
                          "arguments, unless you choose another.")
                           .arg(comboDataType->currentText().toHtmlEscaped()));
    } else if (const PMDataType* type = getChosenDataType()) {
        setDescription(type->stringDescription);
    } else {
        const QString text = getNoRecordText();
        if (text.isEmpty())
            textDescription->clear();
        else
            setDescription(text);
    }
}

namespace {

// The description pane: read only, with the information icon the model registered.
QTextEdit* newDescriptionPane(QWidget* parent)
{
    auto* pane = new QTextEdit(parent);
    pane->setObjectName(QStringLiteral("description"));
    pane->setReadOnly(true);
    QPixmap* icon = MVCModel::getPixmapFromCache(QLatin1String(kInformation));
    const QPixmap pixmap = icon && !icon->isNull()
        ? *icon
        : QIcon::fromTheme(QStringLiteral("dialog-information")).pixmap(16, 16);
    pane->document()->addResource(QTextDocument::ImageResource, QUrl(QLatin1String(kInformation)), pixmap);
    return pane;
}

} // namespace

// ---- column ------------------------------------------------------------------------------------

PMPropColumnDataType::PMPropColumnDataType(PMColumn* c, QWidget* parent)
    : PMPropDataType(parent, c->getModel(), c->getDataType())
    , column(c)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 10);
    layout->addLayout(grid);
    grid->addWidget(new QLabel(tr("Domain"), this), 0, 0);
    if (model) {
        for (MVCModel* d : model->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1))
            listDomains.append(d);
    }
    comboDomain = new QComboBox(this);
    comboDomain->setObjectName(QStringLiteral("domain"));
    for (const MVCModel* d : std::as_const(listDomains))
        comboDomain->addItem(d->getName());
    // The empty entry comes last here, unlike in the type choice, so domain k is entry k: three
    // domains fill entries 0 to 2 and entry 3 means none.
    comboDomain->addItem(QString());
    comboDomain->setToolTip(tr("custom data type"));
    if (column->getDomain())
        selectText(comboDomain, column->getDomain()->getName());
    else
        comboDomain->setCurrentIndex(comboDomain->count() - 1);
    grid->addWidget(comboDomain, 0, 1);
    grid->addWidget(new QLabel(tr("Data Type"), this), 1, 0);
    // A column of a domain takes its type from the domain: its own stored type is not offered.
    doFillDataTypes(column->getDomain() ? QString() : column->getDataType());
    comboDataType->setToolTip(tr("select a data type here, edit any arguments below"));
    grid->addWidget(comboDataType, 1, 1);
    args = new PMPropColumnDataTypeArgs(column, this);
    layout->addWidget(args);
    textDescription = newDescriptionPane(this);
    layout->addWidget(textDescription, 1);
    if (column->getDomain())
        slotDomainChanged(comboDomain->currentText());
    else
        slotDataTypeChanged(comboDataType->currentText());
    connect(comboDomain, &QComboBox::textActivated, this, &PMPropColumnDataType::slotDomainChanged);
}

PMDomain* PMPropColumnDataType::getChosenDomain() const
{
    const int k = comboDomain->currentIndex();
    return k >= 0 && k < listDomains.size() ? qobject_cast<PMDomain*>(listDomains.at(k)) : nullptr;
}

void PMPropColumnDataType::slotDomainChanged(const QString&)
{
    PMDomain* domain = getChosenDomain();
    // The base slot rebuilds the panel without fields and clears the pane, so the domain's
    // description has to be set after it. An empty domain leaves the type choice alone, which lets
    // slotDataTypeChanged() call this slot without losing the type just chosen.
    if (!comboDomain->currentText().isEmpty()) {
        selectText(comboDataType, QString());
        PMPropDataType::slotDataTypeChanged(QString());
    }
    if (domain) {
        // One arg() call puts in all three texts, so a percent sign followed by a digit in a name
        // or comment is not replaced in turn.
        setDescription(QStringLiteral(" <B>%1</B><BR>%2<BR><BR>%3")
                           .arg(domain->getName().toHtmlEscaped(), domain->getDataTypeWithArgs().toHtmlEscaped(),
                               domain->getComment().toHtmlEscaped()));
    } else {
        setDescription(QString());
    }
}

void PMPropColumnDataType::slotDataTypeChanged(const QString& syntax)
{
    // Choosing numeric(p,s) first empties the domain, which leaves the icon alone in the pane;
    // then the base slot lays out the two fields and writes the type's description. Choosing the
    // empty type leaves the domain choice as it is.
    if (!comboDataType->currentText().isEmpty()) {
        selectText(comboDomain, QString());
        slotDomainChanged(QString());
    }
    PMPropDataType::slotDataTypeChanged(syntax);
}

void PMPropColumnDataType::slotApply()
{
    if (getKeepsUnknownType())
        return;
    // With a domain chosen the panel has no fields, so this writes all four arguments empty, and
    // the column's own type is emptied below.
    args->slotApply();
    PMDomain* domain = getChosenDomain();
    column->setDomain(domain);
    column->setDataType(domain ? QString() : getChosenTypeName());
}

// ---- domain ------------------------------------------------------------------------------------

PMPropDomainDataType::PMPropDomainDataType(PMDomain* d, QWidget* parent)
    : PMPropDataType(parent, d->getModel(), d->getDataType())
    , domain(d)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(15);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->addWidget(new QLabel(tr("Data Type"), this));
    doFillDataTypes(domain->getDataType());
    // A dialect of array types (PostgreSQL) builds a domain on what the model holds too: after the
    // grammar's types come the other domains, the types of no record that the model's domains and
    // columns use (an enumeration), and the array form of each.
    if (model && model->inherits("PGModel")) {
        QStringList others;
        for (MVCModel* other : model->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1)) {
            if (other != domain)
                others << other->getName();
        }
        // The domain itself is not left out of this pass, so its own stored type is collected too.
        // One pair of brackets is cut off first: mood[] counts as mood, and both forms are made
        // again below.
        for (const char* kind : {"PMDomain", "PMColumn"}) {
            for (MVCModel* object : model->getModels(QString(), QString(), QLatin1String(kind), -1)) {
                QString type = object->inherits("PMDomain") ? static_cast<PMDomain*>(object)->getDataType()
                                                            : static_cast<PMColumn*>(object)->getDataType();
                if (type.endsWith(QLatin1String("[]")))
                    type.chop(2);
                if (!type.isEmpty() && !model->getDataType(type) && !others.contains(type))
                    others << type;
            }
        }
        QStringList entries;
        for (const QString& other : std::as_const(others))
            entries << other << other + QStringLiteral("[]");
        // The grammar's types are already in the choice by their syntax, so just their array forms
        // are added.
        for (const PMDataType* type : std::as_const(listDataTypes))
            entries << type->listNames.value(0) + QStringLiteral("[]");
        entries.removeDuplicates();
        const QString stored = domain->getDataType();
        for (const QString& entry : std::as_const(entries)) {
            // The stored type's own entry is one of these, no longer an unknown one.
            if (nUnknownEntry >= 0 && entry == comboDataType->itemText(nUnknownEntry)) {
                comboDataType->setItemData(nUnknownEntry, QVariant(), Qt::ToolTipRole);
                // From here on slotApply() no longer returns early for this entry but writes its
                // text back. The entry keeps its place after the grammar's types and is not added
                // twice.
                nUnknownEntry = -1;
                continue;
            }
            comboDataType->addItem(entry);
        }
    }
    row->addWidget(comboDataType);
    row->addStretch(10);
    args = new PMPropDomainDataTypeArgs(domain, this);
    layout->addWidget(args);
    textDescription = newDescriptionPane(this);
    layout->addWidget(textDescription, 1);
    // Within this constructor's body the virtual getNoRecordText() already resolves to this
    // class's version, so an extra entry shows its hint at once. An entry such as mood[] has no
    // round brackets and gives a label without fields.
    slotDataTypeChanged(comboDataType->currentText());
}

QString PMPropDomainDataType::getNoRecordText() const
{
    return tr("Complex domains that are not subtypes of any datatype should be defined in the preview tab as "
              "manual SQL");
}

// With 20 grammar types, an entry from 21 on is stored by its text, entries 1 to 20 by the
// record's first name rather than the syntax shown, and entry 0 as an empty type.
void PMPropDomainDataType::slotApply()
{
    if (getKeepsUnknownType())
        return;
    args->slotApply();
    // An entry beyond the grammar's types (another domain, an enumeration, an array form) is the
    // type as it stands.
    if (comboDataType->currentIndex() > listDataTypes.size())
        domain->setDataType(comboDataType->currentText());
    else
        domain->setDataType(getChosenTypeName());
}
