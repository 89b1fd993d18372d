// Validation of the schema objects: each class's presets are the model's rules of that class at
// every level, and each object's checks report, in the rule order, the findings of the rules that
// are on with their configured severity and the message "<rule> (<name>)" (an object without a
// name: "<rule> (in <model>)", the model by its document's name when it has none). A whole run of
// the model finds what its objects find each on their own, in the model's order, whether its
// progress dialog shows or not; cancelled, it keeps what it found and says so last.
#include "FGWProperty.h"
#include "MVCProgress.h"
#include "PMDomain.h"
#include "PMFixture.h"
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMTrigger.h"
#include "PMValidationPresets.h"
#include "PMView.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

// Signature shared by the static getValidations functions of the classes. The data table carries
// each one as a void* and the test casts it back to this type, so a change of their parameters
// must be made here too.
typedef void (*Presets)(MVCModel::enumValidationLevels, std::list<FGWProperty*>*);

// Flattens each rule to "name|severity". A rule that is off has an empty severity and so ends in a
// bare bar, as "Rule not used|" does; the level 2 check looks for just that ending.
QStringList texts(const std::list<FGWProperty*>& list)
{
    QStringList out;
    for (const FGWProperty* p : list)
        out << p->getName() + "|" + p->getValue();
    return out;
}

// Takes the level as a plain int so that a test can also ask for levels outside the enumeration.
// The function appends newly made properties that the caller owns, hence the strings are copied
// out before the properties are deleted.
QStringList presets(Presets function, int level)
{
    std::list<FGWProperty*> list;
    function(MVCModel::enumValidationLevels(level), &list);
    const QStringList out = texts(list);
    qDeleteAll(list);
    return out;
}

// The same list, but reached by the class name through the common entry point, to be held against
// what the class itself answers.
QStringList rootPresets(const QString& className, int level)
{
    std::list<FGWProperty*> list;
    PMValidationPresets::getValidations(className, MVCModel::enumValidationLevels(level), &list);
    const QStringList out = texts(list);
    qDeleteAll(list);
    return out;
}

// A model that counts the duplicate look-ups its objects ask for.
class CountingModel : public TSModel
{
public:
    // Notes whether each answer was asked for, a null pointer meaning that it was not, then lets
    // the real look-up answer so that the findings stay genuine. The count adds up over calls,
    // while the two flags describe the last call alone.
    bool getDuplicate(MVCModel* model, bool* name, bool* code) override
    {
        ++lookups;
        askedName = name != nullptr;
        askedCode = code != nullptr;
        return TSModel::getDuplicate(model, name, code);
    }
    int lookups = 0;
    bool askedName = false;
    bool askedCode = false;
};

// The findings of one object's validation as "severity|message".
QStringList reported(MVCModel* object)
{
    QStringList out;
    FGWObjectPathList path;
    // One default step is enough here: the findings are compared without their path, and only its
    // length is checked on the way back.
    path << FGWObjectPathItem();
    QObject::connect(object, &MVCModel::signalMessageValidate,
        [&out, path](FGWObjectPathList got, const QString& severity, const QString& message) {
            // Inside the lambda a failed QCOMPARE leaves the lambda alone: the test is marked as
            // failed, the finding is not recorded, and the validation carries on.
            QCOMPARE(got.size(), path.size());
            out << severity + "|" + message;
        });
    object->doValidate(FGWObjectPathItem::enumValueTypes(0), path);
    // The lambda holds a reference to the local list, so it must be gone before this function
    // returns. The null receiver and method cut every listener of this signal on the object, so
    // don't call this while another one has to stay connected.
    QObject::disconnect(object, &MVCModel::signalMessageValidate, nullptr, nullptr);
    return out;
}

// A finding as "names of its path|severity|message".
QString finding(const FGWObjectPathList& path, const QString& severity, const QString& message)
{
    // Steps are joned as class:name pairs, so a table's finding reads like "A:shop/B:t3|Odd|Table
    // name duplicate (t3)". Keeping the path in the text lets a single string comparison cover
    // origin, severity and message.
    QStringList names;
    for (const FGWObjectPathItem& step : path)
        names << step.getClassName() + QLatin1Char(':') + step.getName();
    return names.join(QLatin1Char('/')) + QLatin1Char('|') + severity + QLatin1Char('|') + message;
}

// A model of many objects of every kind, some of them named alike, with findings of most rules.
void fillForValidation(TSModel& model)
{
    using namespace pmfixture;
    // The whole run is compared with the findings of the model's children alone, so a finding of
    // the model itself would break that comparison. These four texts leave it none of those to
    // miss.
    model.setName(QStringLiteral("shop"));
    model.setComment(QStringLiteral("c"));
    model.setDescription(QStringLiteral("d"));
    model.setAuthor(QStringLiteral("a"));
    PMTableNormal* previous = nullptr;
    for (int i = 0; i < 12; ++i) {
        // Table 7 takes the name of table 3, which gives the duplicate that wholeRun looks for.
        // The tables stand in four columns and three rows without overlap: number 7 lands at x =
        // 10 + 200 * 3 = 610 and y = 10 + 160 * 1 = 170.
        PMTableNormal* t = table(model, i == 7 ? QStringLiteral("t3") : QStringLiteral("t%1").arg(i),
            QRect(10 + 200 * (i % 4), 10 + 160 * (i / 4), 160, 120));
        column(t, QStringLiteral("id"));
        column(t, QStringLiteral("up"));
        // Tables 0, 3, 6 and 9 get a column without a name.
        if (i % 3 == 0)
            column(t, QString());
        // Only the even tables have a key, so both tables with and without one are validated.
        if (i % 2 == 0)
            key(t, QStringLiteral("pk%1").arg(i), 1, {QStringLiteral("id")});
        if (i % 4 == 1)
            index(t, QStringLiteral("ix%1").arg(i), {QStringLiteral("up")});
        // Gives the references r2, r4, r6, r8 and r10. Table 0 has no predecessor, and the
        // predecessor of an even table is an odd one, which got no key above.
        if (previous && i % 2 == 0)
            reference(model, t, previous, QStringLiteral("r%1").arg(i), {{"up", "id"}});
        previous = t;
    }
    for (int i = 0; i < 3; ++i) {
        // Views 0 and 1 share a name, view 1 has no definition and view 2 has no name, so the
        // three break different rules.
        PMView* view = model.getNewView(QPoint(10, 600 + 100 * i));
        view->setName(i < 2 ? QStringLiteral("totals") : QString());
        view->setDef(i == 1 ? QString() : QStringLiteral("SELECT 1 FROM t0"));
    }
    model.getNewSequence()->setName(QStringLiteral("ids"));
    model.getNewDomain()->setName(QStringLiteral("amount"));
    // The rule and, below, the function stay without a name, so that messages naming the model
    // instead of the object occur in the run as well.
    model.getNewRule();
    model.getNewProcedure()->setName(QStringLiteral("touch"));
    model.getNewFunction();
    model.getNewTrigger()->setName(QStringLiteral("stamp"));
}

} // namespace

// Qt Test runs the private slots as tests. The class is declared in a source file, which is why
// the generated moc file is included at the end: without it the meta-object would be missing at
// link time.
class TestPMObjectValidation : public QObject
{
    Q_OBJECT

private slots:
    // A slot ending in _data fills the rows for the slot of the same name without the ending,
    // which then runs once per row. Renaming one of a pair without the other cuts that tie.
    void presetsOfEachClass_data();
    void presetsOfEachClass();
    void findings_data();
    void findings();
    void duplicatesNameBeforeCode();
    void duplicateLookupOnlyForRulesThatAreOn();
    void configuredSeverityIsCarried();
    void usedObjectsAreNotReported();
    void wholeRun_data();
    void wholeRun();
};

void TestPMObjectValidation::presetsOfEachClass_data()
{
    QTest::addColumn<QString>("className");
    // A void* column takes the function pointers without registering their type with the meta-type
    // system.
    QTest::addColumn<void*>("function");
    // A text ending in the bar stands for a rule that exists at level 0 but is off there.
    QTest::addColumn<QString>("lastRule"); // the class's last rule at level 0
    QTest::newRow("domain") << "PMDomain" << reinterpret_cast<void*>(&PMDomain::getValidations)
                            << "Domain name is a data type|Information";
    QTest::newRow("procedure") << "PMProcedure" << reinterpret_cast<void*>(&PMProcedure::getValidations)
                               << "Procedure definition missing|Information";
    QTest::newRow("function") << "PMFunction" << reinterpret_cast<void*>(&PMFunction::getValidations)
                              << "Function definition missing|Information";
    QTest::newRow("trigger") << "PMTrigger" << reinterpret_cast<void*>(&PMTrigger::getValidations)
                             << "Trigger definition missing|Information";
    QTest::newRow("view") << "PMView" << reinterpret_cast<void*>(&PMView::getValidations)
                          << "View definition missing|";
    QTest::newRow("sequence") << "PMSequence" << reinterpret_cast<void*>(&PMSequence::getValidations)
                              << "Sequence not used|";
    QTest::newRow("rule") << "PMRule" << reinterpret_cast<void*>(&PMRule::getValidations) << "Rule not used|";
}

void TestPMObjectValidation::presetsOfEachClass()
{
    QFETCH(QString, className);
    QFETCH(void*, function);
    QFETCH(QString, lastRule);
    const Presets own = reinterpret_cast<Presets>(function);
    for (int level = 0; level <= 2; ++level) {
        const QStringList rules = presets(own, level);
        // The number of rules is the same at all three levels: a level changes severities, it does
        // not drop rules from the list. A rule added to a class has to be counted here.
        QCOMPARE(rules.size(), className == "PMDomain" ? 10 : 7);
        QCOMPARE(rules, rootPresets(className, level));
        if (level == 0)
            QCOMPARE(rules.last(), lastRule);
        if (level == 2) {
            for (const QString& rule : rules)
                QVERIFY2(!rule.endsWith('|'), qPrintable(rule)); // every rule is on at level 2
        }
    }
    // Levels just outside 0 to 2 yield no rules at all rather than those of the nearest level.
    QVERIFY(presets(own, 3).isEmpty());
    QVERIFY(presets(own, -1).isEmpty());
}

void TestPMObjectValidation::findings_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("expected");
    // The objects of these rows are new and empty, and so is the model's name; "Untitled" is the
    // name its document has then. No duplicate finding is expected, since there is neither a name
    // nor a code to compare.
    QTest::newRow("domain, level 2") << "domain" << 2
                                     << QStringList {"Error|Domain name missing (in Untitled)",
                                            "Warning|Domain code missing (in Untitled)",
                                            "Warning|Domain comment missing (in Untitled)",
                                            "Information|Domain description missing (in Untitled)",
                                            "Error|Domain type missing (in Untitled)",
                                            "Warning|Domain not used (in Untitled)"};
    // The same empty domain as above, but only the missing name and type are reported at level 0,
    // and with a lower severity than the name and type get at level 2.
    QTest::newRow("domain, level 0") << "domain" << 0
                                     << QStringList {"Information|Domain name missing (in Untitled)",
                                            "Information|Domain type missing (in Untitled)"};
    QTest::newRow("procedure, level 1") << "procedure" << 1
                                        << QStringList {"Warning|Procedure name missing (in Untitled)",
                                               "Information|Procedure code missing (in Untitled)",
                                               "Information|Procedure comment missing (in Untitled)",
                                               "Warning|Procedure definition missing (in Untitled)"};
    QTest::newRow("trigger, level 0") << "trigger" << 0
                                      << QStringList {"Information|Trigger name missing (in Untitled)",
                                             "Information|Trigger definition missing (in Untitled)"};
    QTest::newRow("function, level 2") << "function" << 2
                                       << QStringList {"Error|Function name missing (in Untitled)",
                                              "Warning|Function code missing (in Untitled)",
                                              "Warning|Function comment missing (in Untitled)",
                                              "Information|Function description missing (in Untitled)",
                                              "Error|Function definition missing (in Untitled)"};
    QTest::newRow("view, level 2") << "view" << 2
                                   << QStringList {"Warning|View name missing (in Untitled)",
                                          "Warning|View code missing (in Untitled)",
                                          "Information|View comment missing (in Untitled)",
                                          "Information|View description missing (in Untitled)",
                                          "Warning|View definition missing (in Untitled)"};
    // None of the rules that an empty view breaks is on at level 0, so the list is empty although
    // everything is missing.
    QTest::newRow("view, level 0") << "view" << 0 << QStringList();
    QTest::newRow("sequence, level 1") << "sequence" << 1
                                       << QStringList {"Information|Sequence name missing (in Untitled)",
                                              "Information|Sequence code missing (in Untitled)",
                                              "Information|Sequence not used (in Untitled)"};
    QTest::newRow("rule, level 2") << "rule" << 2
                                   << QStringList {"Warning|Rule name missing (in Untitled)",
                                          "Warning|Rule code missing (in Untitled)",
                                          "Information|Rule comment missing (in Untitled)",
                                          "Information|Rule description missing (in Untitled)",
                                          "Warning|Rule not used (in Untitled)"};
    // A domain named as a type of the grammar, without a schema: the database would take the
    // type for it. A name quoted in the script names the type only as the grammar spells it.
    QTest::newRow("domain named as a type") << "named as a type" << 1
                                            << QStringList {"Information|Domain code missing (varchar2)",
                                                   "Information|Domain comment missing (varchar2)",
                                                   "Information|Domain not used (varchar2)",
                                                   "Warning|Domain name is a data type (varchar2)"};
    QTest::newRow("domain named as a type in a schema") << "named as a type in a schema" << 1
                                                        << QStringList {"Information|Domain code missing (s.varchar2)",
                                                               "Information|Domain comment missing (s.varchar2)",
                                                               "Information|Domain not used (s.varchar2)"};
    // With a type given that is not recognised, the finding is "unknown" and not "missing", and it
    // keeps its place before "not used".
    QTest::newRow("named domain of an unknown type") << "unknown type" << 1
                                                     << QStringList {"Information|Domain code missing (amount)",
                                                            "Information|Domain comment missing (amount)",
                                                            "Warning|Domain type unknown (amount)",
                                                            "Information|Domain not used (amount)"};
}

void TestPMObjectValidation::findings()
{
    QFETCH(QString, kind);
    QFETCH(int, level);
    QFETCH(QStringList, expected);
    TSModel model;
    // Loads the rules of the level into the model, where the objects' checks find them.
    model.getValidations(MVCModel::enumValidationLevels(level));
    MVCModel* object = nullptr;
    if (kind == "domain")
        object = model.getNewDomain();
    else if (kind == "procedure")
        object = model.getNewProcedure();
    else if (kind == "trigger")
        object = model.getNewTrigger();
    else if (kind == "function")
        object = model.getNewFunction();
    else if (kind == "view")
        object = model.getNewView(QPoint(0, 0));
    else if (kind == "sequence")
        object = model.getNewSequence();
    else if (kind == "rule")
        object = model.getNewRule();
    else if (kind == "named as a type" || kind == "named as a type in a schema") {
        PMDomain* domain = model.getNewDomain();
        domain->setName(kind == "named as a type" ? "varchar2" : "s.varchar2");
        // A type that is recognised, so that only the name can bring up a finding about data
        // types.
        domain->setDataType("CHAR");
        object = domain;
    } else {
        // Reached by the "unknown type" row, but also by any kind not listed above: a misspelt
        // kind in the data would silently test this domain.
        PMDomain* domain = model.getNewDomain();
        domain->setName("amount");
        domain->setDataType("MONEY");
        object = domain;
    }
    QCOMPARE(reported(object), expected);
}

void TestPMObjectValidation::duplicatesNameBeforeCode()
{
    TSModel model;
    model.getValidations(MVCModel::validationLevelHigh);
    QList<MVCModel*> pair;
    for (int i = 0; i < 2; ++i) {
        PMView* view = model.getNewView(QPoint(0, 0));
        view->setName("totals");
        view->setCode("TOT");
        // Comment, description and definition are filled so that the two duplicate findings are
        // the only ones left and the whole list can be compared.
        view->setComment("c");
        view->setDescription("d");
        view->setDef("SELECT 1 FROM t");
        pair << view;
    }
    QCOMPARE(reported(pair[0]),
        QStringList({"Warning|View name duplicate (totals)", "Warning|View code duplicate (totals)"}));
    // Objects of another kind do not count.
    PMSequence* sequence = model.getNewSequence();
    // Same name and same code as the views, so only the difference in kind can keep the duplicate
    // findings away.
    sequence->setName("totals");
    sequence->setCode("TOT");
    QVERIFY(!reported(sequence).join(' ').contains("duplicate"));
}

void TestPMObjectValidation::duplicateLookupOnlyForRulesThatAreOn()
{
    CountingModel model;
    model.getValidations(MVCModel::validationLevelHigh);
    PMRule* rule = model.getNewRule();
    reported(rule); // no name and no code: nothing to ask
    QCOMPARE(model.lookups, 0);
    rule->setName("r");
    rule->setCode("R");
    // An empty severity turns a rule off. With only the code rule left on, the next validation
    // makes one look-up and passes a null pointer for the name.
    model.setValidationPropertyValue("Rule name duplicate", "");
    reported(rule);
    QCOMPARE(model.lookups, 1);
    QVERIFY(!model.askedName);
    QVERIFY(model.askedCode);
    // Now both duplicate rules are off, so the count must stay at 1 although the rule has a name
    // and a code.
    model.setValidationPropertyValue("Rule code duplicate", "");
    reported(rule);
    QCOMPARE(model.lookups, 1);
}

void TestPMObjectValidation::configuredSeverityIsCarried()
{
    TSModel model;
    model.getValidations(MVCModel::validationLevelLow);
    model.setValidationPropertyValue("Sequence code missing", "Error");
    // This rule is off at the low level, so giving it a severity also switches it on. "Odd" is no
    // usual severity: the text is passed on as it stands, not checked against a list.
    model.setValidationPropertyValue("Sequence not used", "Odd");
    PMSequence* sequence = model.getNewSequence();
    sequence->setName("s");
    QCOMPARE(reported(sequence), QStringList({"Error|Sequence code missing (s)", "Odd|Sequence not used (s)"}));
}

void TestPMObjectValidation::usedObjectsAreNotReported()
{
    TSModel model;
    model.getValidations(MVCModel::validationLevelHigh);
    PMRule* rule = model.getNewRule();
    PMSequence* sequence = model.getNewSequence();
    PMDomain* domain = model.getNewDomain();
    // The two ends of a use are recorded by separate calls, and the "not used" check goes by the
    // used-by end. The sequence uses the rule but nothing uses the sequence, so it must still be
    // reported.
    sequence->doUsesAdd(rule);
    rule->doUsedByAdd(sequence);
    domain->doUsedByAdd(sequence);
    QVERIFY(!reported(rule).join(' ').contains("not used"));
    QVERIFY(reported(sequence).join(' ').contains("Sequence not used"));
    QVERIFY(!reported(domain).join(' ').contains("not used"));
}

void TestPMObjectValidation::wholeRun_data()
{
    // With `shown` the progress dialog shows at once and takes the events at every object; with
    // `cancelAt` above -1, Cancel is clicked once it has counted that many objects.
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("cancelAt");
    // A value of -1 means that Cancel is never clicked.
    QTest::newRow("quick, no dialog") << false << -1;
    QTest::newRow("with its dialog") << true << -1;
    QTest::newRow("cancelled at the start") << true << 0;
    QTest::newRow("cancelled within") << true << 9;
}

void TestPMObjectValidation::wholeRun()
{
    QFETCH(bool, shown);
    QFETCH(int, cancelAt);
    TSModel model;
    model.getValidations(MVCModel::validationLevelHigh);
    // The rules are doubled: the first copy of each answers, as it does for a single object.
    model.getValidations(MVCModel::validationLevelLow);
    // Each rule is in the model twice by now. The checks on the collected findings below make sure
    // that the severities set here are the ones that count.
    model.setValidationPropertyValue(QStringLiteral("Column comment missing"), QStringLiteral("Error"));
    model.setValidationPropertyValue(QStringLiteral("Table name duplicate"), QStringLiteral("Odd"));
    fillForValidation(model);

    // What each object of the model finds on its own, in the model's order, with the paths a run
    // gives them.
    const FGWObjectPathItem top(FGWObjectPathItem::valueTypeObject, static_cast<const QObject*>(&model),
        QString::fromLatin1(model.metaObject()->className()), model.getName(), 0);
    QStringList each;
    // Makes a listener that appends to the given list. It keeps a bare pointer, so the list must
    // outlive the connection.
    auto note = [](QStringList* into) {
        return [into](FGWObjectPathList path, const QString& severity, const QString& message) {
            *into << finding(path, severity, message);
        };
    };
    {
        // Listens at the model although its children validate, so their findings have to arrive
        // through the model's signal. The connection ends with this block; left in place, it would
        // add the findings of the later run to this list too.
        const QMetaObject::Connection noted = connect(&model, &MVCModel::signalMessageValidate, this, note(&each));
        int position = 0;
        for (MVCModel* child : model.getChildren()) {
            const FGWObjectPathList path {top,
                FGWObjectPathItem(FGWObjectPathItem::valueTypeValidate, static_cast<const QObject*>(child),
                    QString::fromLatin1(child->metaObject()->className()), child->getName(), position++)};
            child->doValidate(FGWObjectPathItem::valueTypeValidate, path);
        }
        disconnect(noted);
    }
    // Guards against an empty success: two lists with little or nothing in them would compare
    // equal without proving much. The next two checks do the same for the changed severities.
    QVERIFY(each.size() > 60);
    QVERIFY(!each.filter(QStringLiteral("|Odd|Table name duplicate (t3)")).isEmpty());
    QVERIFY(!each.filter(QStringLiteral("|Error|Column comment missing")).isEmpty());

    // Both setters return the former value. The settings outlive this test row, so the guard below
    // puts them back, also when a failed check returns early.
    const int showAfter = MVCProgress::setShowAfter(shown ? 0 : 60000);
    const int answerEvery = MVCProgress::setAnswerEvery(0);
    auto restore = qScopeGuard([&] {
        MVCProgress::setShowAfter(showAfter);
        MVCProgress::setAnswerEvery(answerEvery);
    });
    bool dialogShown = false;
    bool clicked = false;
    int steps = 0;
    QTimer tick;
    // An interval of 0 fires whenever events are processed. The run blocks this function, so the
    // timer is the only way to see and click the dialog while it is up.
    tick.setInterval(0);
    connect(&tick, &QTimer::timeout, this, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(widget);
            if (!dialog || !dialog->isVisible() || dialog->objectName() != QLatin1String(MVCProgress::dialogName))
                continue;
            dialogShown = true;
            // The dialog's maximum is kept for later, as the dialog is gone by the time it can be
            // compared with the number of objects.
            steps = dialog->maximum();
            QCOMPARE(dialog->labelText(), QStringLiteral("Validating shop..."));
            // Clicks once only. The closing message is expected to name exactly cancelAt objects,
            // which works because events are taken at every object; taken less often, the value
            // could already have passed 9 at the first look.
            if (cancelAt >= 0 && !clicked && dialog->value() >= cancelAt) {
                clicked = true;
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            }
        }
    });
    QStringList run;
    connect(&model, &MVCModel::signalMessageValidate, this, note(&run));
    tick.start();
    // Returns only when the run has ended or was cancelled, so the timer has to be started before
    // it.
    model.slotValidate();
    tick.stop();
    QCOMPARE(dialogShown, shown);
    // The dialog goes with the run.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!widget->isVisible() || widget->objectName() != QLatin1String(MVCProgress::dialogName));
    if (cancelAt < 0) {
        // Compares text and order of every finding, paths included.
        QCOMPARE(run, each);
        return;
    }
    QVERIFY(clicked);
    // A cancelled run ends with one message of its own. At most each.size() entries therefore
    // means at most each.size() - 1 real findings, so at least one must be missing.
    QVERIFY(run.size() < each.size() + 1);
    int objects = 0;
    // A std::function, because the lambda calls itself. It counts the descendants at every depth,
    // columns and the like included if they are children, but not the model.
    std::function<void(const MVCModel*)> count = [&](const MVCModel* m) {
        for (const MVCModel* child : m->getChildren()) {
            ++objects;
            count(child);
        }
    };
    count(&model);
    QCOMPARE(steps, objects);
    // The closing message belongs to the model, so its path has the top step alone. For the row
    // cancelled within, it must say that 9 of the counted objects were done.
    QCOMPARE(run.last(),
        finding({top}, QStringLiteral("WARNING"),
            QStringLiteral("Validation cancelled after %1 of %2 objects: the findings of the others are missing")
                .arg(cancelAt)
                .arg(objects)));
    // What it found before the Cancel is what the whole run finds first.
    QCOMPARE(run.mid(0, run.size() - 1), each.mid(0, run.size() - 1));
    // Cancelled before the first object was done, the run holds the closing message and nothing
    // else.
    if (cancelAt == 0)
        QCOMPARE(run.size(), 1);
}

VT_TEST_MAIN(TestPMObjectValidation)
#include "tst_pmobjectvalidation.moc"
