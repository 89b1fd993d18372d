#include "ORASequence.h"

#include "ORAModel.h"
#include "ORAPropSequence.h"
#include "ORASql.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"

#include <QDomElement>

namespace {

// The dictionary's NUMBER values as their full decimal texts: Oracle's default MAXVALUE has 28
// digits, more than any binary number holds.
const char* const optionsSQL
    = "SELECT                                                  CAST(s.min_value AS VARCHAR2(40)), CAST(s."
      "max_value AS VARCHAR2(40)), CAST(s.increment_by AS VARCHAR2(40)), s.cycle_flag, s.order_flag, CAST(s."
      "cache_size AS VARCHAR2(40))    FROM                                                    sys.all_seque"
      "nces s                         WHERE                                                   s.sequence_ow"
      "ner=:owner   AND                     s.sequence_name=:name                       ";

// The option names as messages name them.
const char* const optionNames[] = {"increment", "minimum", "maximum", "start", "cache"};

// A flag attribute: present, not empty and a decimal integer other than 0.
bool flag(const QDomElement& element, const QString& name)
{
    return element.attribute(name).toLongLong() != 0;
}

} // namespace

ORASequence::ORASequence(ORAModel* model, const char* name)
    : PMSequence(model, name)
{ }

ORASequence::~ORASequence() = default;

QWidget* ORASequence::getPropertiesWidget(QWidget* parent)
{
    return new ORAPropSequence(this, parent);
}

QString ORASequence::getSQLCreate(bool)
{
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    PMModel* model = getModel();
    const QString name = orasql::name(model, getName());
    QString text = QStringLiteral("CREATE SEQUENCE ") + name;
    const struct
    {
        const char* clause;
        QString value;
        int option;
    } options[]
        = {{"\n MINVALUE ", stringMin, 1}, {"\n MAXVALUE ", stringMax, 2}, {"\n START WITH ", stringStart, 3},
            {"\n INCREMENT BY ", stringInc, 0}, {"\n CACHE ", stringCache, 4}};
    for (const auto& option : options) {
        if (option.value.isEmpty())
            continue;
        // Only integers reach the script; any other text is left out and reported.
        if (!orasql::getIsInteger(option.value)) {
            if (model && (model->getCreateOption() & PMModel::createScriptRunning))
                emit model->signalMessageGeneration(QStringLiteral("WARNING"),
                    tr("Sequence %1: the %2 value \"%3\" is not an integer and is left out")
                        .arg(getName(), QLatin1String(optionNames[option.option]), option.value));
            continue;
        }
        const QString value = orasql::integer(option.value);
        // Oracle caches at least 2 values: a cache of 0 or 1 is a sequence without cache.
        if (option.option == 4
            && (value.startsWith(QLatin1Char('-')) || value == QLatin1String("0")
                || value == QLatin1String("1")))
            text += QStringLiteral("\n NOCACHE");
        else
            text += QLatin1String(option.clause) + value;
    }
    if (bCycle)
        text += QStringLiteral("\n CYCLE");
    if (bOrder)
        text += QStringLiteral("\n ORDER");
    text += QStringLiteral(";\n");
    // Oracle has no comments on sequences: the description goes into the script as comment lines.
    if (model && model->getScriptCreateComments() && !getComment().isEmpty()) {
        const QString lines = PMScriptText::getCommentText(getComment(), QString());
        for (const QString& line : lines.split(QLatin1Char('\n')))
            text += QStringLiteral("-- ") + line.trimmed() + QLatin1Char('\n');
    }
    return text;
}

QString ORASequence::getSQLDrop(bool)
{
    // ORA-02289: sequence does not exist.
    return PMScriptText::getManualOr(this, false,
        orasql::drop(QStringLiteral("DROP SEQUENCE ") + orasql::name(getModel(), getName()), {2289}));
}

QDomElement ORASequence::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMSequence::doSave(doc, parent);
    const QPair<const char*, QString> options[] = {{"Inc", stringInc}, {"Min", stringMin}, {"Max", stringMax},
        {"Start", stringStart}, {"Cache", stringCache}};
    for (const auto& option : options) {
        if (option.second.isEmpty())
            continue;
        // An integer in its plain decimal form; any other text as it stands, so that it reads back.
        element.setAttribute(QLatin1String(option.first), orasql::integer(option.second));
    }
    if (bCycle)
        element.setAttribute(QStringLiteral("Cycle"), 1);
    if (bOrder)
        element.setAttribute(QStringLiteral("Order"), 1);
    return element;
}

bool ORASequence::doLoad(QDomElement* element)
{
    PMSequence::doLoad(element);
    const QPair<const char*, QString*> options[] = {{"Inc", &stringInc}, {"Min", &stringMin},
        {"Max", &stringMax}, {"Start", &stringStart}, {"Cache", &stringCache}};
    int n = 0;
    for (const auto& option : options) {
        if (element->hasAttribute(QLatin1String(option.first))) {
            *option.second = element->attribute(QLatin1String(option.first));
            // Kept as it stands, so that nothing is lost, but never scripted.
            if (!option.second->isEmpty() && !orasql::getIsInteger(*option.second))
                doMessageGeneral(QStringLiteral("WARNING"),
                    tr("Sequence %1: the %2 value \"%3\" is not an integer and is left out of scripts")
                        .arg(getName(), QLatin1String(optionNames[n]), *option.second));
        }
        ++n;
    }
    bCycle = flag(*element, QStringLiteral("Cycle"));
    bOrder = flag(*element, QStringLiteral("Order"));
    return true;
}

QString ORASequence::getOptionsSQL()
{
    return QString::fromLatin1(optionsSQL);
}

bool ORASequence::doLoad(OdixConnection* connection, const QString& name)
{
    QStringList parts;
    if (!orasql::getOwnerAndName(name, "sequence", "ORASequence.cpp", __LINE__, &parts))
        return false;
    orasql::Query query(connection);
    const bool result = query.run(
        getOptionsSQL(), {{QStringLiteral(":owner"), parts.at(0)}, {QStringLiteral(":name"), parts.at(1)}});
    setName(name);
    if (result && query.next()) {
        // A value that is no integer is reported and not taken.
        auto take = [this, &query](int column, int option, QString* member) {
            const QString value = query.value(column).toString().trimmed();
            if (orasql::getIsInteger(value))
                *member = value;
            else
                doMessageGeneral(QStringLiteral("WARNING"),
                    tr("Sequence %1: the dictionary's %2 value \"%3\" is not an integer and is left out")
                        .arg(getName(), QLatin1String(optionNames[option]), value));
        };
        take(0, 1, &stringMin);
        take(1, 2, &stringMax);
        take(2, 0, &stringInc);
        bCycle = query.value(3).toString() == QLatin1String("Y");
        bOrder = query.value(4).toString() == QLatin1String("Y");
        take(5, 4, &stringCache);
    }
    return result;
}
