/*
 * Edits what a function declares besides its body, on a page that is added to the generic function
 * dialog. The page's constructor copies the function's values into a grid, putting defaults where
 * some are empty, and its slotApply passes the widgets' values to the function's setters. The
 * dialog's slotApply runs the generic part first and then this page. Changed arguments are also
 * reduced to a list without defaults, which is kept beside the full text.
 */
#include "PGPropFunction.h"

#include "FGWPropGrid.h"
#include "PGFunction.h"
#include "PMPropDefinition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

PGPropFunctionSignature::PGPropFunctionSignature(PGFunction* f, QWidget* parent)
    : FGWPropWidget(parent)
    , function(f)
    , grid(new FGWPropGrid(rowCount, this))
{
    // A function that has none yet shows what a new function starts with.
    const QString returnType = f->getReturnType().trimmed().isEmpty()
        ? QString::fromLatin1(PGFunction::defaultReturnType)
        : f->getReturnType().trimmed();
    const QString language
        = f->getLanguage().isEmpty() ? QString::fromLatin1(PGFunction::defaultLanguage) : f->getLanguage();
    // Rows are addressed through enumRows, whose last entry, rowCount, gave the grid its size; a
    // further row needs its entry before that one.
    lineArguments = grid->setLineRow(rowArguments, tr("Arguments"), f->getArguments(),
        tr("the arguments as CREATE FUNCTION writes them: mode, name and type,\nwith defaults "
           "(\"amount numeric, rate numeric DEFAULT 1.2\")"));
    lineReturnType = grid->setLineRow(rowReturnType, tr("Returns"), returnType,
        tr("the return type (\"integer\", \"setof orders\", \"trigger\", \"void\")"));
    comboLanguage = grid->setComboRow(rowLanguage, tr("Language"),
        {QStringLiteral("plpgsql"), QStringLiteral("sql"), QStringLiteral("c"), QStringLiteral("internal")},
        language, true, tr("the language the body is written in"));
    // An empty volatility shows as VOLATILE, and the parallel mode below as UNSAFE in the same
    // way. slotApply passes on what is shown, so applying the page replaces the empty value even
    // when the user changed nothing.
    comboVolatility = grid->setComboRow(rowVolatility, tr("Volatility"),
        {QStringLiteral("VOLATILE"), QStringLiteral("STABLE"), QStringLiteral("IMMUTABLE")},
        f->getVolatility().isEmpty() ? QStringLiteral("VOLATILE") : f->getVolatility(), false,
        tr("VOLATILE: may give other results for the same arguments or change the database;\n"
           "STABLE: same results within one statement; IMMUTABLE: always the same results"));
    checkStrict = grid->setCheckRow(
        rowStrict, tr("Strict"), f->getStrict(), tr("returns null at once when an argument is null"));
    checkSecurityDefiner = grid->setCheckRow(rowSecurityDefiner, tr("Security Definer"),
        f->getSecurityDefiner(), tr("runs with the privileges of the user who owns the function"));
    lineCost = grid->setLineRow(
        rowCost, tr("Cost"), f->getCost(), tr("estimated execution cost; empty for the default (100)"));
    lineRows = grid->setLineRow(rowRows, tr("Rows"), f->getRows(),
        tr("estimated number of rows of a set-returning function; empty for the default (1000)"));
    comboParallel = grid->setComboRow(rowParallel, tr("Parallel"),
        {QStringLiteral("UNSAFE"), QStringLiteral("RESTRICTED"), QStringLiteral("SAFE")},
        f->getParallel().isEmpty() ? QStringLiteral("UNSAFE") : f->getParallel(), false,
        tr("whether the function may run in parallel mode"));
}

// Splits first and cuts the defaults afterwards, so that a comma inside a default does not end its
// argument. "a numeric(10,2) DEFAULT 0, b text = 'x,y'" splits only at the second comma and gives
// "a numeric(10,2), b text".
QString PGPropFunctionSignature::getArgumentTypes(const QString& arguments)
{
    // The arguments, split at the commas outside parentheses and quotes.
    QStringList parts;
    QString current;
    int depth = 0;
    // The quote character that is open, or null outside quotes. Only the same character closes it,
    // so a double quote within a single-quoted text is plain text, and so are parentheses and
    // commas there.
    QChar quote;
    for (const QChar c : arguments) {
        if (!quote.isNull()) {
            // A doubled quote needs no case of its own: in 'it''s, so' the second quote closes the
            // text and the third opens it again at once, so the comma is still inside.
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            // The comma itself goes into neither part; the join at the end puts separators back.
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // No comma follows the last argument, so it is added here. Empty input arrives as one empty
    // part, which the loop below drops, and the result is empty.
    parts << current;
    // Takes the blanks before the default along with everything after it. The word DEFAULT needs
    // white space on both sides, so a name such as default_rate is not cut.
    static const QRegularExpression defaultStart(
        QStringLiteral("(\\s+DEFAULT\\s|\\s*=).*$"), QRegularExpression::CaseInsensitiveOption);
    QStringList types;
    for (QString part : std::as_const(parts)) {
        part.remove(defaultStart);
        part = part.trimmed();
        if (!part.isEmpty())
            types << part;
    }
    return types.join(QStringLiteral(", "));
}

void PGPropFunctionSignature::slotApply()
{
    if (!function)
        return;
    // Arguments left as they were keep the argument types that the catalog gave.
    const QString arguments = lineArguments->text().trimmed();
    if (arguments != function->getArguments().trimmed()) {
        function->setArgumentTypes(getArgumentTypes(arguments));
        function->setArguments(arguments);
    }
    // "integer" is stored as " integer", while "setof orders" and an empty text stay as they are.
    // The constructor trims the stored value for display and this line trims it again, so repeated
    // applying does not pile up blanks.
    const QString returnType = lineReturnType->text().trimmed();
    // The return type is written after "RETURNS" as the catalog reader keeps it: with a leading
    // blank unless it is a set.
    function->setReturnType(
        returnType.isEmpty() || returnType.startsWith(QLatin1String("setof "), Qt::CaseInsensitive)
            ? returnType
            : QLatin1Char(' ') + returnType);
    function->setLanguage(comboLanguage->currentText().trimmed());
    function->setVolatility(comboVolatility->currentText());
    function->setStrict(checkStrict->isChecked());
    function->setSecurityDefiner(checkSecurityDefiner->isChecked());
    function->setCost(lineCost->text());
    function->setRows(lineRows->text());
    function->setParallel(comboParallel->currentText());
}

PGPropFunction::PGPropFunction(PGFunction* function, QWidget* parent)
    : PMPropFunction(function, parent)
    , pageSignature(new PGPropFunctionSignature(function, getTabWidget()))
{
    // The place is looked up rather than fixed, so the signature follows the definition wherever
    // that page stands. For a page that is not among the tabs indexOf gives -1, and the signature
    // would come first.
    const int definition = getTabWidget()->indexOf(getDefinitionPage());
    getTabWidget()->insertTab(definition + 1, pageSignature, tr("Signature"));
}

void PGPropFunction::slotApply()
{
    PMPropFunction::slotApply();
    pageSignature->slotApply();
}
