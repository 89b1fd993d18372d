// The property dialog of a PostgreSQL function: the generic function dialog with a "Signature"
// page after "Definition", a Property/Value grid of what CREATE FUNCTION says besides the body:
// the arguments (as CREATE FUNCTION writes them, with defaults), the return type, the language,
// the volatility, STRICT, SECURITY DEFINER, the cost, the result rows and the parallel mode. A
// function that has no return type or language yet shows the ones a new function starts with
// (PGFunction::defaultReturnType, defaultLanguage), which OK keeps. The function is written only
// in slotApply, after the generic pages: texts trimmed, the argument types taken from the
// arguments without their defaults.
#pragma once

#include "PMPropRoutine.h"

#include <QPointer>

class FGWPropGrid;
class PGFunction;
class QCheckBox;
class QComboBox;
class QLineEdit;

class PGPropFunctionSignature : public FGWPropWidget
{
    Q_OBJECT
public:
    PGPropFunctionSignature(PGFunction* function, QWidget* parent = nullptr);

    enum enumRows
    {
        rowArguments = 0,
        rowReturnType,
        rowLanguage,
        rowVolatility,
        rowStrict,
        rowSecurityDefiner,
        rowCost,
        rowRows,
        rowParallel,
        rowCount
    };

    QLineEdit* getArguments() const { return lineArguments; }
    QLineEdit* getReturnType() const { return lineReturnType; }
    QComboBox* getLanguage() const { return comboLanguage; }
    QComboBox* getVolatility() const { return comboVolatility; }
    QCheckBox* getStrict() const { return checkStrict; }
    QCheckBox* getSecurityDefiner() const { return checkSecurityDefiner; }
    QLineEdit* getCost() const { return lineCost; }
    QLineEdit* getRows() const { return lineRows; }
    QComboBox* getParallel() const { return comboParallel; }

    // The argument list without the defaults: "a integer, b text DEFAULT 'x'" gives
    // "a integer, b text" (a default ends at the next comma outside parentheses and quotes).
    static QString getArgumentTypes(const QString& arguments);

public slots:
    void slotApply() override;

private:
    QPointer<PGFunction> function;
    FGWPropGrid* grid;
    QLineEdit* lineArguments;
    QLineEdit* lineReturnType;
    QComboBox* comboLanguage;
    QComboBox* comboVolatility;
    QCheckBox* checkStrict;
    QCheckBox* checkSecurityDefiner;
    QLineEdit* lineCost;
    QLineEdit* lineRows;
    QComboBox* comboParallel;
};

class PGPropFunction : public PMPropFunction
{
    Q_OBJECT
public:
    PGPropFunction(PGFunction* function, QWidget* parent = nullptr);

    PGPropFunctionSignature* getSignaturePage() const { return pageSignature; }

public slots:
    void slotApply() override;

private:
    PGPropFunctionSignature* pageSignature;
};
