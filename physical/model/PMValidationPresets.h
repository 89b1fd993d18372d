// The validation rules of the physical model's classes with their default severity at each level.
// A rule is named by a fixed English text, unique across all classes, which is at once the key of
// its severity in the model's rule list, the name shown and stored, and the start of a finding's
// message. Every validated class appends its presets through getValidations(className, ...), in
// the class's fixed rule order; the model gathers the classes in getClassNames() order.
#pragma once

#include "MVCModel.h"

#include <QStringList>
#include <list>

class FGWProperty;

class PMValidationPresets
{
public:
    // Appends one new rule property (type 2, named by the rule text, prepared with its default
    // severity for `level`) per rule of `className` to the end of `list`. A class without rules or
    // a level other than 0, 1 and 2 appends nothing. The caller owns the new properties.
    static void getValidations(
        const QString& className, MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);

    // The classes whose rules make the physical model's rule set, in the order of that set.
    static QStringList getClassNames();
};
