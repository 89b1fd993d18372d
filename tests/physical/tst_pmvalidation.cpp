// Validation presets and the model's own validation: the 112 rules of the physical model's
// classes in order with their default severity per level, the look-up of a rule, the model's
// checks, and the "Validation" element of the model file in its present and older forms.
#include "FGWProperty.h"
#include "PMValidationPresets.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QDomDocument>
#include <QSignalSpy>

namespace {

// The rule set of the physical model's classes: text, then the default severity at levels 0, 1
// and 2 (I Information, W Warning, E Error, - off).
const char* const expectedRules[] = {
    "Model name missing|IWE",
    "Model comment missing|-IW",
    "Model description missing|--I",
    "Model database type missing|IWE",
    "Model database name missing|-IW",
    "Model target missing|-IW",
    "Model author missing|-IW",
    "Reference name missing|-IW",
    "Reference code missing|-IW",
    "Reference comment missing|--I",
    "Reference description missing|--I",
    "Reference name duplicate|-IW",
    "Reference code duplicate|-IW",
    "Reference child table missing|IWE",
    "Reference parent table missing|IWE",
    "Rule name missing|-IW",
    "Rule code missing|-IW",
    "Rule comment missing|--I",
    "Rule description missing|--I",
    "Rule name duplicate|-IW",
    "Rule code duplicate|-IW",
    "Rule not used|-IW",
    "Domain name missing|IWE",
    "Domain code missing|-IW",
    "Domain comment missing|-IW",
    "Domain description missing|--I",
    "Domain name duplicate|IWE",
    "Domain code duplicate|IWE",
    "Domain type missing|IWE",
    "Domain type unknown|IWE",
    "Domain not used|-IW",
    "Domain name is a data type|IWE",
    "Sequence name missing|-IW",
    "Sequence code missing|-IW",
    "Sequence comment missing|--I",
    "Sequence description missing|--I",
    "Sequence name duplicate|-IW",
    "Sequence code duplicate|-IW",
    "Sequence not used|-IW",
    "Procedure name missing|IWE",
    "Procedure code missing|-IW",
    "Procedure comment missing|-IW",
    "Procedure description missing|--I",
    "Procedure name duplicate|IWE",
    "Procedure code duplicate|IWE",
    "Procedure definition missing|IWE",
    "Function name missing|IWE",
    "Function code missing|-IW",
    "Function comment missing|-IW",
    "Function description missing|--I",
    "Function name duplicate|IWE",
    "Function code duplicate|IWE",
    "Function definition missing|IWE",
    "Trigger name missing|IWE",
    "Trigger code missing|-IW",
    "Trigger comment missing|-IW",
    "Trigger description missing|--I",
    "Trigger name duplicate|IWE",
    "Trigger code duplicate|IWE",
    "Trigger definition missing|IWE",
    "Table name missing|IWE",
    "Table code missing|-IW",
    "Table comment missing|-IW",
    "Table description missing|--I",
    "Table name duplicate|IWE",
    "Table code duplicate|IWE",
    "Table index missing|-IW",
    "Table column not really a foreign key|-IW",
    "Table primary key missing|-IW",
    "Table inherits from no table|IWE",
    "View name missing|-IW",
    "View code missing|-IW",
    "View comment missing|--I",
    "View description missing|--I",
    "View name duplicate|-IW",
    "View code duplicate|-IW",
    "View definition missing|-IW",
    "Inherit name missing|--I",
    "Inherit description missing|-IW",
    "Inherit derived table missing|IWE",
    "Inherit base table missing|IWE",
    "Column name missing|IWE",
    "Column code missing|-IW",
    "Column comment missing|-IW",
    "Column description missing|--I",
    "Column name duplicate|IWE",
    "Column code duplicate|IWE",
    "Column is primary key but not mandatory|IWE",
    "Column data type missing|IWE",
    "Column too large for data type|-IW",
    "Column scale too large for data type|-IW",
    "Column scale too small for data type|-IW",
    "Column mandatory flag invalid for data type|-IW",
    "Column data type unknown|IWE",
    "Key name missing|IWE",
    "Key code missing|-IW",
    "Key comment missing|-IW",
    "Key description missing|--I",
    "Key name duplicate|IWE",
    "Key code duplicate|IWE",
    "Key column missing|IWE",
    "Index name missing|IWE",
    "Index code missing|-IW",
    "Index comment missing|-IW",
    "Index description missing|--I",
    "Index name duplicate|IWE",
    "Index code duplicate|IWE",
    "Index column missing|IWE",
    "Index Column name missing|IWE",
    "Index Column not in table|IWE",
    "Reference Expression child column missing|IWE",
    "Reference Expression parent column missing|IWE",
};

// Turns one letter of the table above into the value text a rule carries. Letters other than I, W
// and E, such as the dash, give a null string. QString compares it equal to an empty one, so it
// matches a rule that is switched off.
QString severity(QChar letter)
{
    if (letter == 'I')
        return "Information";
    if (letter == 'W')
        return "Warning";
    if (letter == 'E')
        return "Error";
    return QString();
}

// The rule list as "text|severity" lines.
QStringList listed(const std::list<FGWProperty*>& list)
{
    // A rule that is switched off keeps its bar, as in "Model comment missing|", so a lost rule
    // and an inactive one look different in a comparison.
    QStringList lines;
    for (const FGWProperty* p : list)
        lines << p->getName() + "|" + p->getValue();
    return lines;
}

// Parses the text and hands its root element to the model's reader. A failing QVERIFY leaves just
// this helper, before the model is touched, and the calling test goes on to its own checks. The
// document stays in scope during the call because the element is a handle into it.
void readValidation(PMModel& model, const QString& xml)
{
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    QDomElement e = doc.documentElement();
    model.doLoadValidation(&e);
}

} // namespace

// The tests share no fixture: each slot builds its own TSModel or list, so they can run alone or
// in another order. What they do share is the expectedRules table, which serves ruleSet as the
// expected result and readValidationOlderForm as the source of rule names.
class TestPMValidation : public QObject
{
    Q_OBJECT

private slots:
    void ruleSet_data();
    void ruleSet();
    void otherLevelsAddNothing();
    void classPresets();
    void twiceDoublesEveryRule();
    void lookUp();
    void emptyListSwitchesEverythingOff();
    void modelChecks_data();
    void modelChecks();
    void readValidationElement();
    void readValidationOlderForm();
};

// The level doubles as the index into the three severity letters of each table line, so the rows
// must stay within 0 to 2.
void TestPMValidation::ruleSet_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("low") << 0;
    QTest::newRow("medium") << 1;
    QTest::newRow("high") << 2;
}

// Builds the expected lines from the table for one level and compares them with the model's whole
// list, so a missing, extra, moved or wrongly graded rule fails. For example "Model comment
// missing|-IW" becomes "Model comment missing|" at level 0 and "Model comment missing|Warning" at
// level 2.
void TestPMValidation::ruleSet()
{
    QFETCH(int, level);
    QStringList expected;
    for (const char* line : expectedRules) {
        const QStringList parts = QString(line).split('|');
        expected << parts[0] + "|" + severity(parts[1].at(level));
    }
    // Checks the table itself first, so that a line dropped from it by mistake is reported as such
    // and not as a difference in the model. A rule added to the presets needs this number and the
    // table changed together, as well as the counts in the tests below.
    QCOMPARE(expected.size(), 112);

    TSModel model;
    // This overload fills the list the model owns; the static one used further down appends to a
    // list the caller passes in.
    model.getValidations(MVCModel::enumValidationLevels(level));
    QCOMPARE(listed(*model.getValidationList()), expected);
    QCOMPARE(model.getValidationList()->back()->getName(), QString("Reference Expression parent column missing"));
    for (const FGWProperty* p : *model.getValidationList())
        QCOMPARE(p->getType(), FGWProperty::propertySeverity);
}

// Levels beyond both ends of the known range, 3 and -1, must leave the list empty and not fall
// back to some default level. Both the model's own overload and the static one are tried.
void TestPMValidation::otherLevelsAddNothing()
{
    TSModel model;
    model.getValidations(MVCModel::enumValidationLevels(3));
    model.getValidations(MVCModel::enumValidationLevels(-1));
    QVERIFY(model.getValidationList()->empty());
    std::list<FGWProperty*> list;
    PMModel::getValidations(MVCModel::enumValidationLevels(3), &list);
    QVERIFY(list.empty());
}

void TestPMValidation::classPresets()
{
    // A class appends its own rules only, at the end of the list, and leaves what is there.
    std::list<FGWProperty*> list;
    // An entry made by the caller stands in for earlier content. It has no value, hence the
    // expected line "kept|".
    list.push_back(new FGWProperty(FGWProperty::propertySeverity, "kept"));
    PMModel::getValidations(MVCModel::validationLevelMedium, &list);
    PMValidationPresets::getValidations("PMIndexColumn", MVCModel::validationLevelLow, &list);
    // PMTableNormal is not among the class names checked below, so this call must add nothing; the
    // table rules belong to PMTableBase.
    PMValidationPresets::getValidations("PMTableNormal", MVCModel::validationLevelLow, &list);
    const QStringList lines = listed(list);
    // 1 kept entry, 7 model rules, 2 index column rules and none for PMTableNormal make 10. The
    // model rules therefore fill positions 1 to 7 with their medium severities, and the index
    // column rules positions 8 and 9 with their low ones.
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines.first(), QString("kept|"));
    QCOMPARE(lines.at(1), QString("Model name missing|Warning"));
    QCOMPARE(lines.at(7), QString("Model author missing|Information"));
    QCOMPARE(lines.at(9), QString("Index Column not in table|Information"));
    // The static overloads append to a plain list of pointers that no model owns, so the test
    // deletes the entries itself.
    qDeleteAll(list);

    // The names stand in the same order as the blocks of rules in expectedRules, from the model's
    // rules to those of the reference expressions.
    QCOMPARE(PMValidationPresets::getClassNames(),
        QStringList({"PMModel", "PMReference", "PMRule", "PMDomain", "PMSequence", "PMProcedure", "PMFunction",
            "PMTrigger", "PMTableBase", "PMView", "PMInherit", "PMColumn", "PMKey", "PMIndex", "PMIndexColumn",
            "PMRefExpression"}));
}

// A second call appends a full set and does not replace the first, so a caller that wants to
// change the level has to clear the list before it. Look-up and assignment then both work on the
// first entry with the given text.
void TestPMValidation::twiceDoublesEveryRule()
{
    TSModel model;
    model.getValidations(MVCModel::validationLevelHigh);
    model.getValidations(MVCModel::validationLevelLow);
    // A reference to the model's own list, so the check after the clearing sees the change.
    std::list<FGWProperty*>& list = *model.getValidationList();
    // Two sets of 112 rules.
    QCOMPARE(list.size(), size_t(224));
    // The first copy answers: the level 2 defaults.
    QCOMPARE(model.getValidationPropertyValue("Model comment missing"), QString("Warning"));
    QCOMPARE(model.getValidationProperty("Model comment missing"), *std::next(list.begin()));
    model.setValidationPropertyValue("Model comment missing", "Error");
    // Position 113 is the second rule of the second set (112 + 1), the low-level copy of "Model
    // comment missing". Its default is off, and it must still be off after the assignment above,
    // which reached the first copy alone.
    QCOMPARE((*std::next(list.begin(), 113))->getValue(), QString());
    QCOMPARE(model.getValidationPropertyValue("Model comment missing"), QString("Error"));

    model.doClearValidationList();
    QVERIFY(list.empty());
}

void TestPMValidation::lookUp()
{
    TSModel model;
    model.getValidations(MVCModel::validationLevelMedium);
    QCOMPARE(model.getValidationProperty("Key column missing")->getValue(), QString("Warning"));
    // Exact and case-sensitive.
    QCOMPARE(model.getValidationProperty("key column missing"), nullptr);
    QCOMPARE(model.getValidationProperty("Key column missing "), nullptr);
    // An unknown rule reads as an empty value, just like one that is switched off. Callers that
    // must tell them apart have to ask for the property and test for null.
    QCOMPARE(model.getValidationPropertyValue("No such rule"), QString());
    // Assigning to an unknown rule is silently ignored: the list keeps its 112 entries and the
    // name stays unknown.
    model.setValidationPropertyValue("No such rule", "Error");
    QCOMPARE(model.getValidationList()->size(), size_t(112));
    QCOMPARE(model.getValidationPropertyValue("No such rule"), QString());
    model.setValidationPropertyValue("Key column missing", "");
    QCOMPARE(model.getValidationPropertyValue("Key column missing"), QString());
}

// A new model has no rules until getValidations is called. Without an entry to give the severity,
// slotValidate reports nothing, although this model has no name, comment or author set.
void TestPMValidation::emptyListSwitchesEverythingOff()
{
    TSModel model;
    QCOMPARE(model.getValidationProperty("Model name missing"), nullptr);
    QSignalSpy spy(&model, &MVCModel::signalMessageValidate);
    model.slotValidate();
    QCOMPARE(spy.count(), 0);
}

// Each finding is written as "severity|rule text (model name)", in rule order, with "Untitled" in
// place of an empty name. The unnamed rows set the other fields so that just the name rule can
// fire; the bare rows do the reverse.
void TestPMValidation::modelChecks_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("complete"); // comment, description and author set
    QTest::addColumn<QStringList>("findings");
    QTest::newRow("complete") << 2 << "m" << true << QStringList();
    QTest::newRow("unnamed, high") << 2 << "" << true << QStringList({"Error|Model name missing (Untitled)"});
    QTest::newRow("unnamed, low") << 0 << "" << true
                                  << QStringList({"Information|Model name missing (Untitled)"});
    QTest::newRow("bare, high") << 2 << "m" << false
                                << QStringList({"Warning|Model comment missing (m)",
                                       "Information|Model description missing (m)", "Warning|Model author missing (m)"});
    // At medium the description rule has the dash in "--I" and drops out, while comment and
    // author, both "-IW", fall from Warning to Information.
    QTest::newRow("bare, medium") << 1 << "m" << false
                                  << QStringList({"Information|Model comment missing (m)",
                                         "Information|Model author missing (m)"});
    // The database type, database name and target rules are presets only.
    QTest::newRow("bare, low") << 0 << "m" << false << QStringList();
}

// Runs the validation directly with a path of one item, the model itself, and rebuilds the
// findings from the recorded signals.
void TestPMValidation::modelChecks()
{
    QFETCH(int, level);
    QFETCH(QString, name);
    QFETCH(bool, complete);
    QFETCH(QStringList, findings);
    TSModel model;
    model.setName(name);
    if (complete) {
        model.setComment("comment");
        model.setDescription("description");
        model.setAuthor("author");
    }
    model.getValidations(MVCModel::enumValidationLevels(level));
    QSignalSpy spy(&model, &MVCModel::signalMessageValidate);
    FGWObjectPathList path;
    path << FGWObjectPathItem(FGWObjectPathItem::valueTypeObject, &model, "TSModel", name, 0);
    model.doValidate(FGWObjectPathItem::valueTypeValidate, path);
    QStringList got;
    for (const QList<QVariant>& args : std::as_const(spy)) {
        // The model reports its own findings under the path it was given, without adding an item
        // to it.
        QCOMPARE(args.at(0).value<FGWObjectPathList>(), path);
        // The second signal argument is the severity, the third the finished message text.
        got << args.at(1).toString() + "|" + args.at(2).toString();
    }
    QCOMPARE(got, findings);
}

void TestPMValidation::readValidationElement()
{
    TSModel model;
    model.getValidations(MVCModel::validationLevelHigh);
    // QTest fails the test if an announced message does not arrive, so this also checks that the
    // unknown tag is reported.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[PMModel\\]\\[\\d+\\] Unknown XML tag \\(Other\\)$"));
    // Starts from the high defaults and mixes both spellings with entries that must be skipped: a
    // foreign tag, a rule without a name, one with an empty name and one the list does not know.
    readValidation(model,
        "<Validation>"
        "<Rule Name=\"Model author missing\" Value=\"\"/>"
        "<rule name=\"Model comment missing\" value=\"Error\"/>"
        "<Other Name=\"Model name missing\" Value=\"\"/>"
        "<Rule Value=\"Information\"/>"
        "<Rule Name=\"\" Value=\"Information\"/>"
        "<Rule Name=\"Table index missing\"/>"
        "<Rule Name=\"Rule of another program\" Value=\"Error\"/>"
        "<Rule Name=\"Key code missing\" Value=\"Information\"/>"
        "</Validation>");
    QCOMPARE(model.getValidationPropertyValue("Model author missing"), QString());
    QCOMPARE(model.getValidationPropertyValue("Model comment missing"), QString("Error"));
    // Still the high default: the "Other" element carried this rule's name with an empty value,
    // and its attributes must not be applied.
    QCOMPARE(model.getValidationPropertyValue("Model name missing"), QString("Error"));
    // A missing value switches the rule off; rules that the element does not name keep theirs.
    QCOMPARE(model.getValidationPropertyValue("Table index missing"), QString());
    QCOMPARE(model.getValidationPropertyValue("Key code missing"), QString("Information"));
    QCOMPARE(model.getValidationPropertyValue("Key name missing"), QString("Error"));
    // Reading changes values of existing entries and adds none, so neither the unknown rule nor
    // the nameless ones lengthen the list.
    QCOMPARE(model.getValidationList()->size(), size_t(112));
    QCOMPARE(model.getValidationProperty("Rule of another program"), nullptr);
}

void TestPMValidation::readValidationOlderForm()
{
    // Older files wrote the rules in lower case; a file of either form fills the same list.
    TSModel older;
    older.getValidations(MVCModel::validationLevelLow);
    TSModel present;
    present.getValidations(MVCModel::validationLevelLow);
    QString oldForm = "<Validation>";
    QString newForm = "<Validation>";
    int i = 0;
    for (const char* line : expectedRules) {
        const QString text = QString(line).section('|', 0, 0);
        // Cycles through the four values so that neighbouring rules differ: rule 0 gets
        // Information, 1 Warning, 2 Error, 3 an empty value, 4 Information again. The rule texts
        // contain no characters that XML would need escaped.
        const QString value = severity(QLatin1Char("IWE-"[i++ % 4]));
        oldForm += QString("<rule name=\"%1\" value=\"%2\"/>").arg(text, value);
        newForm += QString("<Rule Name=\"%1\" Value=\"%2\"/>").arg(text, value);
    }
    readValidation(older, oldForm + "</Validation>");
    readValidation(present, newForm + "</Validation>");
    QCOMPARE(listed(*older.getValidationList()), listed(*present.getValidationList()));
    // Equal lists alone would also result if neither form were read. These two rules are off at
    // the low level, so their values can come from the file only: position 1 gives Warning, and
    // position 6 (6 % 4 = 2) gives Error.
    QCOMPARE(older.getValidationPropertyValue("Model comment missing"), QString("Warning"));
    QCOMPARE(older.getValidationPropertyValue("Model author missing"), QString("Error"));
}

VT_TEST_MAIN(TestPMValidation)
#include "tst_pmvalidation.moc"
