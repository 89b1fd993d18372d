#include "ORASequence.h"

#include "ORAModel.h"
#include "ORAPropSequence.h"
#include "ORASql.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"

#include <QDomElement>

namespace {

const char* const optionsSQL
    = "SELECT                                                  s.min_value, s.max_value, s.increment_by,   "
      "      s.cycle_flag, s.order_flag, s.cache_size    FROM                                              "
      "      sys.all_sequences s                         WHERE                                             "
      "      s.sequence_owner=:owner   AND                     s.sequence_name=:name                       ";

// A text that is a whole number, without its surrounding blanks, or a null text.
QString number(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? QString::number(value) : QString();
}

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
    const QPair<const char*, QString> options[] = {{"\n MINVALUE ", stringMin}, {"\n MAXVALUE ", stringMax},
        {"\n START WITH ", stringStart}, {"\n INCREMENT BY ", stringInc}, {"\n CACHE ", stringCache}};
    for (const auto& option : options) {
        if (option.second.isEmpty())
            continue;
        // The options are numbers; any other text goes in as a quoted literal, which the server
        // refuses instead of reading it as SQL.
        const QString value = number(option.second);
        text += QLatin1String(option.first)
            + (value.isNull() ? PMSqlQuoting::getLiteral(option.second) : option.second.trimmed());
    }
    if (bCycle)
        text += QStringLiteral("\n CYCLE");
    if (bOrder)
        text += QStringLiteral("\n ORDER");
    text += QStringLiteral(";\n");
    if (model && model->getScriptCreateComments() && !getComment().isEmpty())
        text += QStringLiteral("COMMENT ON SEQUENCE ") + name + QStringLiteral(" IS ")
            + PMSqlQuoting::getLiteral(getComment()) + QStringLiteral(";\n");
    return text;
}

QString ORASequence::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP SEQUENCE ") + orasql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

QDomElement ORASequence::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMSequence::doSave(doc, parent);
    const QPair<const char*, QString> options[] = {{"Inc", stringInc}, {"Min", stringMin}, {"Max", stringMax},
        {"Start", stringStart}, {"Cache", stringCache}};
    for (const auto& option : options) {
        if (option.second.isEmpty())
            continue;
        // A number in its plain decimal form; any other text as it stands, so that it reads back.
        const QString value = number(option.second);
        element.setAttribute(QLatin1String(option.first), value.isNull() ? option.second : value);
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
    for (const auto& option : options) {
        if (element->hasAttribute(QLatin1String(option.first)))
            *option.second = element->attribute(QLatin1String(option.first));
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
    if (result && query.next()) {
        stringMin = query.value(0).toString();
        stringMax = query.value(1).toString();
        stringInc = query.value(2).toString();
        bCycle = query.value(3).toString() == QLatin1String("Y");
        bOrder = query.value(4).toString() == QLatin1String("Y");
        stringCache = query.value(5).toString();
    }
    setName(name);
    return result;
}
