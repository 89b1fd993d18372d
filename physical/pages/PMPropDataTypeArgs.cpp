/*
 * Turns a type's syntax text into a row of labels and number fields and moves the field texts to
 * and from the object's stored arguments. The base does the scan and the apply; the column and
 * domain classes supply getArgument() and setArgument(), which go through two shared templates.
 * slotDataTypeSyntax() has to run before slotApply(), since the fields it makes decide which
 * arguments are read from the panel and which count as missing.
 */
#include "PMPropDataTypeArgs.h"

#include "PMColumn.h"
#include "PMDomain.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PMPropDataTypeArgs::PMPropDataTypeArgs(QWidget* parent, bool writeMissing)
    : FGWPropWidget(parent)
    , layout(new QVBoxLayout(this))
    , bWriteMissing(writeMissing)
{ }

QLabel* PMPropDataTypeArgs::addLabel(const QString& text)
{
    auto* label = new QLabel(text, group);
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    label->setFont(font);
    row->addWidget(label);
    return label;
}

void PMPropDataTypeArgs::slotDataTypeSyntax(const QString& syntax)
{
    // Deleting the group takes its labels, fields and row layout along, so the field pointers must
    // be cleared before the new scan; an argument absent from the new syntax then has no field.
    delete group;
    for (QLineEdit*& f : fields)
        f = nullptr;
    group = new QGroupBox(tr("Arguments"), this);
    group->setObjectName(QStringLiteral("arguments"));
    layout->addWidget(group);
    auto* inner = new QVBoxLayout(group);
    inner->setContentsMargins(10, 10, 10, 10);
    inner->setSpacing(10);
    inner->addStretch(10);
    row = new QHBoxLayout;
    inner->addLayout(row);
    row->addStretch(10);
    QLabel* current = addLabel(QString());
    // Argument letters are looked up between brackets only. In timestamp(p) with time zone the p
    // of the name is plain text, the p in brackets makes a field, and the label of the closing
    // bracket also takes the text after it.
    bool inside = false;
    static const struct
    {
        QChar letter;
        enumArgument argument;
        const char* tip;
    } letters[] = {{QLatin1Char('n'), argLength, QT_TR_NOOP("length (n)")},
        {QLatin1Char('p'), argPrecision1, QT_TR_NOOP("precision (p)")},
        {QLatin1Char('q'), argPrecision2, QT_TR_NOOP("precision (q)")},
        {QLatin1Char('s'), argScale, QT_TR_NOOP("scale (s)")}};
    for (const QChar c : syntax) {
        if (c == QLatin1Char('(')) {
            current->setText(current->text() + c);
            inside = true;
        } else if (c == QLatin1Char(')')) {
            current = addLabel(QStringLiteral(")"));
            inside = false;
        } else if (!inside) {
            current->setText(current->text() + c);
        } else if (c == QLatin1Char(',')) {
            current = addLabel(QStringLiteral(","));
        } else {
            for (const auto& l : letters) {
                if (c != l.letter)
                    continue;
                auto* field = new QLineEdit(group);
                field->setObjectName(QString(c));
                // The validator limits typing, not setText(), and slotApply() reads the text
                // without asking it, so a stored text that is no number is shown and written back
                // unchanged.
                field->setValidator(new QIntValidator(field));
                field->setToolTip(tr(l.tip));
                field->setMaximumWidth(80);
                field->setText(getArgument(l.argument));
                row->addWidget(field);
                fields[l.argument] = field;
            }
        }
    }
    row->addStretch(10);
    inner->addStretch(10);
    group->show();
}

QStringList PMPropDataTypeArgs::getRowTexts() const
{
    QStringList texts;
    if (!row)
        return texts;
    // The stretches at both ends are items without a widget and match neither test.
    for (int i = 0; i < row->count(); ++i) {
        QWidget* w = row->itemAt(i)->widget();
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (w)
            texts << QStringLiteral("[%1]").arg(w->objectName());
    }
    return texts;
}

void PMPropDataTypeArgs::slotApply()
{
    // The enum values run from 0 to 3 and index the fields. For varchar(n) on a column the length
    // comes from its field, and both precisions and the scale are written empty.
    for (int a = argLength; a <= argScale; ++a) {
        if (fields[a])
            setArgument(enumArgument(a), fields[a]->text());
        else if (bWriteMissing)
            setArgument(enumArgument(a), QString());
    }
}

namespace {

// The column and the domain name their arguments alike.
template<typename T> QString getArgumentOf(T* object, PMPropDataTypeArgs::enumArgument argument)
{
    switch (argument) {
    case PMPropDataTypeArgs::argLength:
        return object->getLength();
    case PMPropDataTypeArgs::argPrecision1:
        return object->getPrecision1();
    case PMPropDataTypeArgs::argPrecision2:
        return object->getPrecision2();
    case PMPropDataTypeArgs::argScale:
        return object->getScale();
    }
    return QString();
}

template<typename T> void setArgumentOf(T* object, PMPropDataTypeArgs::enumArgument argument, const QString& text)
{
    // These cases must pair with those of getArgumentOf(), or a field would be filled from one
    // argument and applied to another.
    switch (argument) {
    case PMPropDataTypeArgs::argLength:
        object->setLength(text);
        break;
    case PMPropDataTypeArgs::argPrecision1:
        object->setPrecision1(text);
        break;
    case PMPropDataTypeArgs::argPrecision2:
        object->setPrecision2(text);
        break;
    case PMPropDataTypeArgs::argScale:
        object->setScale(text);
        break;
    }
}

} // namespace

PMPropColumnDataTypeArgs::PMPropColumnDataTypeArgs(PMColumn* c, QWidget* parent)
    : PMPropDataTypeArgs(parent, true)
    , column(c)
{ }

QString PMPropColumnDataTypeArgs::getArgument(enumArgument argument)
{
    return getArgumentOf(column, argument);
}

void PMPropColumnDataTypeArgs::setArgument(enumArgument argument, const QString& text)
{
    setArgumentOf(column, argument, text);
}

// With false, a domain changed from numeric(p,s) to varchar(n) keeps its stored precision and
// scale, where a column's are emptied.
PMPropDomainDataTypeArgs::PMPropDomainDataTypeArgs(PMDomain* d, QWidget* parent)
    : PMPropDataTypeArgs(parent, false)
    , domain(d)
{ }

QString PMPropDomainDataTypeArgs::getArgument(enumArgument argument)
{
    return getArgumentOf(domain, argument);
}

void PMPropDomainDataTypeArgs::setArgument(enumArgument argument, const QString& text)
{
    setArgumentOf(domain, argument, text);
}
