// The object kinds of reverse engineering (ObjectType); the values are fixed because they index
// the per-kind state of a run and travel in its events.
#pragma once

enum ObjectType
{
    objectTypeTable = 0,
    objectTypeView = 1,
    objectTypeProcedure = 2,
    objectTypeFunction = 3,
    objectTypeSequence = 4,
    objectTypeTrigger = 5,
    objectTypeDomain = 6,
    objectTypeEnd = 7 // end of the run
};

// The number of kinds of objects (tables to domains).
constexpr int objectTypeKinds = 7;
