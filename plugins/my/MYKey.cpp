/*
 * Builds the constraint text of a key from its column pairs and adapts saving and the referential
 * actions to MySQL. Creating first checks that the key has a table and can be written, then
 * gathers the child and parent column names, picks the clause by kind (primary, then unique, then
 * foreign) and hands it to PMKeyText with the options. Dropping tests the kinds in the same order.
 */
#include "MYKey.h"

#include "MYSql.h"
#include "PMKeyText.h"
#include "PMIndexColumn.h"
#include "PMRefExpression.h"
#include "PMTableBase.h"

#include <QDomElement>

MYKey::MYKey(PMTableBase* table)
    : PMKey(table)
{ }

MYKey::~MYKey() = default;

QString MYKey::getSQLCreate(bool inlineForm)
{
    PMTableBase* table = getChildTableObject();
    if (!table)
        return QString();
    // A key without column pairs (a reference just drawn, a key not given its columns yet) would
    // stop the script.
    if (!PMKeyText::getWritable(this))
        return QString();
    PMModel* model = getModel();
    QStringList childColumns;
    QStringList parentColumns;
    // A primary or unique key written inline takes the descending columns of the index it stands for.
    QStringList descending;
    // A foreign key leaves this list empty, so its columns never get a DESC, which MySQL does not
    // accept there. The inline flag is not asked, so both forms of a primary or unique key carry
    // the order.
    if (getPrimary() || getUnique()) {
        for (MVCModel* index : getUses(QStringLiteral("PMIndex"))) {
            for (MVCModel* object : index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
                auto* column = static_cast<PMIndexColumn*>(object);
                if (column->getOrder().trimmed().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
                    descending << column->getName();
            }
        }
    }
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMRefExpression"), -1)) {
        auto* pair = static_cast<PMRefExpression*>(object);
        if (!PMKeyText::getPairWritten(this, pair))
            continue;
        // The name is matched case-sensitively against the index's columns. With pairs a and b and
        // an index that has b descending, the list becomes a, then b DESC, each name written by
        // mysqlsql::identifier.
        childColumns << mysqlsql::identifier(pair->getChildColumn())
                + (descending.contains(pair->getChildColumn()) ? QStringLiteral(" DESC") : QString());
        if (!pair->getParentColumn().isEmpty())
            parentColumns << mysqlsql::identifier(pair->getParentColumn());
    }
    const QString children = childColumns.join(QLatin1Char(','));
    const QString constraint = QStringLiteral("CONSTRAINT ") + mysqlsql::identifier(getName());
    QString text;
    // The inline primary key goes without a name, since MySQL calls every primary key PRIMARY
    // whatever name it is given.
    if (getPrimary())
        text = (inlineForm ? QString() : constraint + QStringLiteral(" \n"))
            + QStringLiteral("PRIMARY KEY ( ") + children + QStringLiteral(" )");
    else if (getUnique())
        // Named inline too: the server would otherwise name the key after its first column.
        text = constraint + (inlineForm ? QStringLiteral(" ") : QStringLiteral(" \n"))
            + QStringLiteral("UNIQUE ( ") + children + QStringLiteral(" )");
    else if (getForeign()) {
        // The parent columns were gathered in the order of the pairs, as were the child columns,
        // and the server matches the two lists by position.
        PMTableBase* parent = getParentTableObject();
        text = constraint + (inlineForm ? QStringLiteral(" ") : QStringLiteral(" \n"))
            + QStringLiteral("FOREIGN KEY ( ") + children + QStringLiteral(" )")
            + (inlineForm ? QString() : QStringLiteral("\n")) + QStringLiteral("   REFERENCES ")
            + (parent ? mysqlsql::name(model, parent->getName()) : QString()) + QStringLiteral(" ( ")
            + parentColumns.join(QLatin1Char(',')) + QStringLiteral(" )");
    } else
        return QString();
    return PMKeyText::getConstraint(
        text, mysqlsql::name(model, table->getName()), PMKeyText::getOptions(this), inlineForm);
}

QString MYKey::getSQLDrop(bool)
{
    PMTableBase* table = getChildTableObject();
    if (!table)
        return QString();
    PMModel* model = getModel();
    QString what;
    // A table has one primary key, so it needs no name here. MySQL keeps a unique constraint as an
    // index of the same name, which is why it is dropped as an INDEX.
    if (getPrimary())
        what = QStringLiteral("PRIMARY KEY");
    else if (getUnique())
        what = QStringLiteral("INDEX ") + mysqlsql::identifier(getName());
    else
        what = QStringLiteral("FOREIGN KEY ") + mysqlsql::identifier(getName());
    return QStringLiteral("\nALTER TABLE ") + mysqlsql::name(model, table->getName())
        + QStringLiteral(" DROP ") + what + QStringLiteral(";\n");
}

QDomElement MYKey::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMKey::doSave(doc, parent);
    // The comparison is exact, so an action in another case or spacing stays as the base saved it.
    // This must run after the base's save, which creates the element.
    const QString noAction = QStringLiteral("NO ACTION");
    if (getOnDelete() == noAction)
        element.setAttribute(QStringLiteral("OnDelete"), noAction);
    if (getOnUpdate() == noAction)
        element.setAttribute(QStringLiteral("OnUpdate"), noAction);
    return element;
}

QStringList MYKey::getOnDeleteOptions()
{
    // SET DEFAULT is not offered, because InnoDB rejects table definitions that use it.
    return {QStringLiteral("CASCADE"), QStringLiteral("NO ACTION"), QStringLiteral("RESTRICT"),
        QStringLiteral("SET NULL")};
}

QStringList MYKey::getOnUpdateOptions()
{
    return getOnDeleteOptions();
}

bool MYKey::hasOnDeleteOption()
{
    return true;
}

bool MYKey::getActionIsDefault(const QString& action)
{
    // Case and surplus spaces do not matter: " restrict " counts as the default too. InnoDB treats
    // both words alike, checking at once and not at the end of the transaction.
    return PMKey::getActionIsDefault(action) || action.simplified().compare(QLatin1String("RESTRICT"), Qt::CaseInsensitive) == 0;
}

bool MYKey::hasOnUpdateOption()
{
    return true;
}
