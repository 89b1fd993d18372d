// One object's run through its validation rules: each rule's severity is the one the model holds
// for the rule text (an empty one switches the rule off and the check is not made), and each
// finding is emitted by the object as signalMessageValidate with the path it was given. Every
// finding names its object: "<rule> (<label>)" (getLabel).
#pragma once

#include "FGWObjectPathItem.h"

#include <QString>

#include <functional>

class MVCModel;
class PMModel;

class PMValidator
{
public:
    PMValidator(MVCModel* object, PMModel* model, const FGWObjectPathList& path);

    // The configured severity of `rule`; empty without a model.
    QString getSeverity(const QString& rule) const;
    // Emits `message` when `rule` is on and `holds` is true; a null message stands for the rule
    // text followed by the object's label in parentheses.
    void check(const QString& rule, bool holds, const QString& message = QString());
    // The two duplicate rules in one question to `scope` (getDuplicate), asked for only for a
    // name or code that is not empty and whose rule is on; findings name the object.
    void checkDuplicates(MVCModel* scope, const QString& nameRule, const QString& codeRule);
    // The same with the objects of the object's class anywhere in the model as the scope.
    void checkDuplicatesInModel(const QString& nameRule, const QString& codeRule);

    // `rule` + " (" + `name` + ")".
    static QString named(const QString& rule, const QString& name);
    // What a finding calls `object`: its name; for an object without one, where it is ("in " and
    // the name of the nearest holder that has one: its table, index or key, else its model); a
    // model without a name goes by its document's name (its file's, else "Untitled N").
    static QString getLabel(const MVCModel* object);

private:
    void checkDuplicates(const std::function<bool(bool*, bool*)>& ask, const QString& nameRule, const QString& codeRule);

    MVCModel* object;
    PMModel* model;
    FGWObjectPathList path;
};
