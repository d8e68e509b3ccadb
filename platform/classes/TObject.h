#pragma once

#include "platform/classes/TypInfo.h"

// Declares a class's type information: its own table and the virtual query of an instance's.
#define PUBLISHED_CLASS                                                                            \
public:                                                                                            \
    static const TClassInfo& ClassInfo();                                                          \
    const TClassInfo& ClassType() const override {                                                 \
        return ClassInfo();                                                                        \
    }

// The root of the class library: every object knows its class's type information.
class TObject {
public:
    virtual ~TObject() = default;
    static const TClassInfo& ClassInfo();
    virtual const TClassInfo& ClassType() const { return ClassInfo(); }
    const std::string& ClassName() const { return ClassType().ClassName; }
    bool InheritsFrom(const TClassInfo& ancestor) const {
        return ClassType().InheritsFrom(ancestor);
    }
};

// Objects with published properties that can be copied from one another (fonts, pictures).
class TPersistent : public TObject {
    PUBLISHED_CLASS
public:
    // Copies every attribute of `source`; false when the classes do not fit.
    virtual bool Assign(const TPersistent& source);
    // A stored binary property (such as a picture's data) that has no published property.
    virtual bool ReadBinaryProperty(std::string_view name, const std::vector<std::uint8_t>& data);
};
