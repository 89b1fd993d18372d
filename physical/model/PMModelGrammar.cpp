// The physical model's grammar: the data types of the dialect, their look-up and parsing, and the
// "Grammar" element of the model file.
#include "PMModel.h"

#include "PMDataType.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSet>
#include <QtDebug>

// ---- grammar ------------------------------------------------------------------------------------

void PMModel::setGrammar(int grammar)
{
    // Every flag drops to false first, so a switch of grammar carries nothing over. Any value
    // other than grammarCore leaves them all false, and even grammarCore leaves functions and
    // triggers off.
    bSupportsSequences = false;
    bSupportsProcedures = false;
    bSupportsFunctions = false;
    bSupportsDomains = false;
    bSupportsInheritance = false;
    bSupportsViews = false;
    bSupportsReferences = false;
    bSupportsComments = false;
    bSupportsTriggers = false;
    // Changing the grammar also deletes the current data types, so PMDataType pointers obtained
    // earlier must not be used after this call. The list stays empty until it is filled again, for
    // example by doLoadGrammar().
    doDataTypesClear();
    nGrammar = grammar;
    if (grammar == grammarCore) {
        bSupportsSequences = true;
        bSupportsProcedures = true;
        bSupportsDomains = true;
        bSupportsInheritance = true;
        bSupportsViews = true;
        bSupportsReferences = true;
        bSupportsComments = true;
    }
}

int PMModel::getGrammar()
{
    return nGrammar;
}

void PMModel::doDataTypesClear()
{
    // qDeleteAll() frees the types but leaves their pointers in the list, hence the clear() after
    // it. The look-up cache holds the same pointers and has to go too: a new type allocated at an
    // old address could otherwise make the lists compare equal and revive stale answers.
    qDeleteAll(listDataTypes);
    listDataTypes.clear();
    hashDataTypeAnswers.clear();
    listDataTypesAnswered.clear();
}

// The caller gets its own list, but the types in it still belong to the model and live only until
// doDataTypesClear().
QList<PMDataType*> PMModel::getDataTypes()
{
    return listDataTypes;
}

// Answers come from a cache in front of a linear search. The first type in list order that accepts
// the name wins, and the result is null if none does.
PMDataType* PMModel::getDataType(const QString& name)
{
    // Lists that share their data are equal at once; a list changed since then is another.
    if (listDataTypesAnswered != listDataTypes) {
        hashDataTypeAnswers.clear();
        listDataTypesAnswered = listDataTypes;
    }
    const auto answered = hashDataTypeAnswers.constFind(name);
    if (answered != hashDataTypeAnswers.cend())
        return answered.value();
    PMDataType* found = nullptr;
    for (PMDataType* type : std::as_const(listDataTypes)) {
        if (type->isNamed(name)) {
            found = type;
            break;
        }
    }
    constexpr qsizetype answersKept = 4096;
    // Misses are cached as null too, so varied unknown names would grow the hash without limit. At
    // 4096 entries it is emptied and starts over.
    if (hashDataTypeAnswers.size() >= answersKept)
        hashDataTypeAnswers.clear();
    hashDataTypeAnswers.insert(name, found);
    return found;
}

// Strips the parenthesised parts: "numeric(10,2) unsigned" becomes "numeric unsigned". An unclosed
// "(" drops the rest of the text, and a stray ")" is dropped by itself.
QString PMModel::parseDataType(QString& syntax)
{
    // Parentheses do not nest: the first closing one ends the skipped stretch.
    QString parsed;
    parsed.reserve(syntax.size());
    bool skipping = false;
    for (const QChar c : std::as_const(syntax)) {
        if (c == QLatin1Char('('))
            skipping = true;
        else if (c == QLatin1Char(')'))
            skipping = false;
        else if (!skipping)
            parsed.append(c);
    }
    return parsed;
}

QStringList PMModel::getDataTypesParsed()
{
    QStringList list;
    QSet<QString> seen;
    for (PMDataType* type : std::as_const(listDataTypes)) {
        QString syntax = type->stringSyntax;
        const QString parsed = parseDataType(syntax);
        // Types that differ only in their parentheses, such as "varchar(10)" and "varchar(20)",
        // yield one entry, placed where the first of them stood.
        if (seen.contains(parsed))
            continue;
        seen.insert(parsed);
        list.append(parsed);
    }
    // The blank entry goes in last, so it always sits at index 0 and shifts the parsed names up by
    // one.
    list.prepend(QString(""));
    return list;
}

bool PMModel::doSaveGrammar(QDomDocument* doc, QDomElement* parent)
{
    QDomElement grammar = doc->createElement(QStringLiteral("Grammar"));
    parent->appendChild(grammar);
    for (const PMDataType* type : std::as_const(listDataTypes)) {
        QDomElement element = doc->createElement(QStringLiteral("PMDataType"));
        element.setAttribute(QStringLiteral("Name"), type->listNames.value(0));
        if (type->nAlias != 0) {
            // Every further name is kept: "Name2", "Name3" and so on.
            element.setAttribute(QStringLiteral("Name2"), type->listNames.value(1));
            for (qsizetype i = 2; i < type->listNames.size(); ++i)
                element.setAttribute(QStringLiteral("Name%1").arg(i + 1), type->listNames.at(i));
        }
        element.setAttribute(QStringLiteral("Syntax"), type->stringSyntax);
        // getEncoded() receives the address of size; the value is stored beside the text because
        // doLoadGrammar() hands both to getDecoded().
        unsigned long size = 0;
        const QString description = getEncoded(type->stringDescription, &size);
        element.setAttribute(QStringLiteral("Description"), description);
        element.setAttribute(QStringLiteral("DescriptionSize"), QString::number(size));
        grammar.appendChild(element);
    }
    return true;
}

void PMModel::doLoadGrammar(QDomElement* element)
{
    doDataTypesClear();
    for (QDomNode node = element->firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        const QDomElement child = node.toElement();
        if (child.tagName() != QLatin1String("PMDataType")) {
            qDebug("[%s][%d] Unknown XML tag (%s)", "PMModel", __LINE__, qPrintable(child.tagName()));
            continue;
        }
        QStringList names(child.attribute(QStringLiteral("Name")));
        // Reading stops at the first absent or empty attribute, so the numbering must have no
        // gaps: with "Name2" and "Name4" present, "Name4" is not read.
        for (int i = 2;; ++i) {
            const QString further = child.attribute(QStringLiteral("Name%1").arg(i));
            if (further.isEmpty())
                break;
            names.append(further);
        }
        const QString description = getDecoded(child.attribute(QStringLiteral("Description")),
            child.attribute(QStringLiteral("DescriptionSize")).toULong());
        // The alias flag is not stored in the file but derived here: more than one name gives 1,
        // which makes doSaveGrammar() write the further names again.
        listDataTypes.append(new PMDataType(
            names, child.attribute(QStringLiteral("Syntax")), description, names.size() > 1 ? 1 : 0));
    }
}
