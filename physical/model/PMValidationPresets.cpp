/*
 * Supplies the default validation rules of the physical model's classes from constant tables. A
 * request for a class finds its entry in `classes`, walks the rule array that the entry points at
 * and turns each row into a new property: the text becomes the key, and the letter at the level's
 * position becomes the severity. The list of class names is read from the same table, so the order
 * of its entries decides the order of the model's rule set.
 */
#include "PMValidationPresets.h"

#include "FGWProperty.h"

#include <QLatin1String>

namespace {

// One rule: its text and its default severity at levels 0, 1 and 2, each written as one letter
// ('I' Information, 'W' Warning, 'E' Error, '-' off).
struct Rule
{
    // Checks name their rule by this text, so a literal used there, such as "Domain type missing"
    // in PMDomain::doValidate, must be spelled exactly as it is here.
    const char* text;
    // Indexed directly with the level, so it needs three letters: "-IW" is off at level 0,
    // Information at level 1 and Warning at level 2.
    const char* severities;
};

// Ties a class name to one of the constant arrays. It only points at the array, which lets several
// classes share one.
struct ClassRules
{
    const char* className;
    const Rule* rules;
    // Kept beside the pointer because a bare `const Rule*` no longer knows how long its array is.
    int count;
};

// The rows of a table are appended in the order written here, so moving a row moves the rule in
// the model's list.
const Rule modelRules[] = {
    {"Model name missing", "IWE"},
    {"Model comment missing", "-IW"},
    {"Model description missing", "--I"},
    {"Model database type missing", "IWE"},
    {"Model database name missing", "-IW"},
    {"Model target missing", "-IW"},
    {"Model author missing", "-IW"},
};

const Rule referenceRules[] = {
    {"Reference name missing", "-IW"},
    {"Reference code missing", "-IW"},
    {"Reference comment missing", "--I"},
    {"Reference description missing", "--I"},
    {"Reference name duplicate", "-IW"},
    {"Reference code duplicate", "-IW"},
    {"Reference child table missing", "IWE"},
    {"Reference parent table missing", "IWE"},
};

const Rule ruleRules[] = {
    {"Rule name missing", "-IW"},
    {"Rule code missing", "-IW"},
    {"Rule comment missing", "--I"},
    {"Rule description missing", "--I"},
    {"Rule name duplicate", "-IW"},
    {"Rule code duplicate", "-IW"},
    {"Rule not used", "-IW"},
};

// PMDomain::doValidate spells out the rules on a missing or unknown type, on use and on data type
// names, so rewording one of those here means rewording it there too.
const Rule domainRules[] = {
    {"Domain name missing", "IWE"},
    {"Domain code missing", "-IW"},
    {"Domain comment missing", "-IW"},
    {"Domain description missing", "--I"},
    {"Domain name duplicate", "IWE"},
    {"Domain code duplicate", "IWE"},
    {"Domain type missing", "IWE"},
    {"Domain type unknown", "IWE"},
    {"Domain not used", "-IW"},
    {"Domain name is a data type", "IWE"},
};

const Rule sequenceRules[] = {
    {"Sequence name missing", "-IW"},
    {"Sequence code missing", "-IW"},
    {"Sequence comment missing", "--I"},
    {"Sequence description missing", "--I"},
    {"Sequence name duplicate", "-IW"},
    {"Sequence code duplicate", "-IW"},
    {"Sequence not used", "-IW"},
};

// Procedures, functions and triggers share their rules; "%1" stands for the kind's word.
const Rule routineRules[] = {
    {"%1 name missing", "IWE"},
    {"%1 code missing", "-IW"},
    {"%1 comment missing", "-IW"},
    {"%1 description missing", "--I"},
    {"%1 name duplicate", "IWE"},
    {"%1 code duplicate", "IWE"},
    {"%1 definition missing", "IWE"},
};

const Rule tableRules[] = {
    {"Table name missing", "IWE"},
    {"Table code missing", "-IW"},
    {"Table comment missing", "-IW"},
    {"Table description missing", "--I"},
    {"Table name duplicate", "IWE"},
    {"Table code duplicate", "IWE"},
    {"Table index missing", "-IW"},
    {"Table column not really a foreign key", "-IW"},
    {"Table primary key missing", "-IW"},
    {"Table inherits from no table", "IWE"},
};

const Rule viewRules[] = {
    {"View name missing", "-IW"},
    {"View code missing", "-IW"},
    {"View comment missing", "--I"},
    {"View description missing", "--I"},
    {"View name duplicate", "-IW"},
    {"View code duplicate", "-IW"},
    {"View definition missing", "-IW"},
};

const Rule inheritRules[] = {
    {"Inherit name missing", "--I"},
    {"Inherit description missing", "-IW"},
    {"Inherit derived table missing", "IWE"},
    {"Inherit base table missing", "IWE"},
};

const Rule columnRules[] = {
    {"Column name missing", "IWE"},
    {"Column code missing", "-IW"},
    {"Column comment missing", "-IW"},
    {"Column description missing", "--I"},
    {"Column name duplicate", "IWE"},
    {"Column code duplicate", "IWE"},
    {"Column is primary key but not mandatory", "IWE"},
    {"Column data type missing", "IWE"},
    {"Column too large for data type", "-IW"},
    {"Column scale too large for data type", "-IW"},
    {"Column scale too small for data type", "-IW"},
    {"Column mandatory flag invalid for data type", "-IW"},
    {"Column data type unknown", "IWE"},
};

const Rule keyRules[] = {
    {"Key name missing", "IWE"},
    {"Key code missing", "-IW"},
    {"Key comment missing", "-IW"},
    {"Key description missing", "--I"},
    {"Key name duplicate", "IWE"},
    {"Key code duplicate", "IWE"},
    {"Key column missing", "IWE"},
};

const Rule indexRules[] = {
    {"Index name missing", "IWE"},
    {"Index code missing", "-IW"},
    {"Index comment missing", "-IW"},
    {"Index description missing", "--I"},
    {"Index name duplicate", "IWE"},
    {"Index code duplicate", "IWE"},
    {"Index column missing", "IWE"},
};

const Rule indexColumnRules[] = {
    {"Index Column name missing", "IWE"},
    {"Index Column not in table", "IWE"},
};

const Rule refExpressionRules[] = {
    {"Reference Expression child column missing", "IWE"},
    {"Reference Expression parent column missing", "IWE"},
};

// Takes the array by reference so that N is deduced from it: modelRules gives a count of 7, and a
// row added to a table is counted without any other edit.
template<int N> constexpr ClassRules rules(const char* className, const Rule (&list)[N])
{
    return ClassRules{className, list, N};
}

// The classes in the order of the model's rule set.
const ClassRules classes[] = {
    rules("PMModel", modelRules),
    rules("PMReference", referenceRules),
    rules("PMRule", ruleRules),
    rules("PMDomain", domainRules),
    rules("PMSequence", sequenceRules),
    rules("PMProcedure", routineRules),
    rules("PMFunction", routineRules),
    rules("PMTrigger", routineRules),
    rules("PMTableBase", tableRules),
    rules("PMView", viewRules),
    rules("PMInherit", inheritRules),
    rules("PMColumn", columnRules),
    rules("PMKey", keyRules),
    rules("PMIndex", indexRules),
    rules("PMIndexColumn", indexColumnRules),
    rules("PMRefExpression", refExpressionRules),
};

// The word that stands for "%1" in the shared routine rules of a class.
QString kindWord(const QString& className)
{
    return className.mid(2); // "PMProcedure" gives "Procedure"
}

// '-' and any letter not listed give an empty text, which PMValidator takes as a rule that is
// switched off.
QString severity(char letter)
{
    switch (letter) {
    case 'I':
        return QStringLiteral("Information");
    case 'W':
        return QStringLiteral("Warning");
    case 'E':
        return QStringLiteral("Error");
    default:
        return QString();
    }
}

} // namespace

void PMValidationPresets::getValidations(
    const QString& className, MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    // The level is used below as an index into a string of three letters, so a value outside the
    // range has to stop here.
    if (!list || level < MVCModel::validationLevelLow || level > MVCModel::validationLevelHigh)
        return;
    for (const ClassRules& entry : classes) {
        if (className != QLatin1String(entry.className))
            continue;
        for (int i = 0; i < entry.count; ++i) {
            const Rule& rule = entry.rules[i];
            QString text = QString::fromLatin1(rule.text);
            // The address of the array tells the shared routine table from the others. For
            // PMTrigger, "%1 name missing" becomes "Trigger name missing", which keeps the texts
            // of the three routine classes apart; the other tables have no placeholder to fill.
            if (entry.rules == routineRules)
                text = text.arg(kindWord(className));
            FGWProperty* property = new FGWProperty(FGWProperty::propertySeverity, text);
            // A rule that is off at this level is still appended, with an empty severity, so a
            // class has the same rules at each level and only their severities differ.
            MVCModel::doInitValidationProperty(property, severity(rule.severities[int(level)]));
            list->push_back(property);
        }
        // A class has one entry in `classes`, so the search ends at the first match; an unknown
        // name runs through the loop and leaves the list as it was.
        return;
    }
}

// Lists entries rather than arrays, so PMProcedure, PMFunction and PMTrigger each appear although
// they share one rule table.
QStringList PMValidationPresets::getClassNames()
{
    QStringList names;
    for (const ClassRules& entry : classes)
        names.append(QString::fromLatin1(entry.className));
    return names;
}
