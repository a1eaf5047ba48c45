// Member and parameter tables tied to the C type of their fields: a row
// builder that takes the value type, the offset and the field's C type from
// the owner's declaration and checks defaults and ranges against that C type
// at compile time (rows named by their field, or by a name of their own),
// the raw constants of standard-value tables, the generic form of property
// procedures, and the macros that expand a parameter block's list into its
// structure's fields and the member rows, and a list that several blocks
// share into each block's rows (with attribute, hook and standard-value
// columns).
#pragma once

#include "core/core.h"
#include "core/text.h"
#include "core/types.h"
#include "core/values.h"

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace ycore {

// ---- Value kinds of C types --------------------------------------------------------

// What a field's constants are written as: integers that fit the field,
// Booleans, floating values, texts, or (for every other C type) raw
// YConstValue constants that are not checked.
enum class MemberValueKind { Integer, Boolean, Floating, Text, Other };

// The kind and the library value type of a field's C type.  YBoolean is the
// same C type as YInt32, so a Boolean field names its kind and type through
// a value-type tag (below) or TypedMember's third argument.
template <typename C>
struct MemberCType {
  static constexpr MemberValueKind kind =
      std::is_enum_v<C> ? MemberValueKind::Integer : MemberValueKind::Other;
  static constexpr YTypeOfProc typeOf = nullptr;  // must be given
  static constexpr bool hasTypeOf = false;
};

#define Y_MEMBER_CTYPE_(CType, valueKind, valueTypeOf)                   \
  template <>                                                            \
  struct MemberCType<CType> {                                            \
    static constexpr MemberValueKind kind = MemberValueKind::valueKind;  \
    static constexpr YTypeOfProc typeOf = valueTypeOf;                   \
    static constexpr bool hasTypeOf = true;                              \
  }
Y_MEMBER_CTYPE_(YInt8, Integer, YInt8TypeOf);
Y_MEMBER_CTYPE_(YUInt8, Integer, YUInt8TypeOf);
Y_MEMBER_CTYPE_(YInt16, Integer, YInt16TypeOf);
Y_MEMBER_CTYPE_(YUInt16, Integer, YUInt16TypeOf);
Y_MEMBER_CTYPE_(YInt32, Integer, YInt32TypeOf);
Y_MEMBER_CTYPE_(YUInt32, Integer, YUInt32TypeOf);
Y_MEMBER_CTYPE_(YInt64, Integer, YInt64TypeOf);
Y_MEMBER_CTYPE_(YUInt64, Integer, YUInt64TypeOf);
Y_MEMBER_CTYPE_(YWChar, Integer, YWCharTypeOf);
Y_MEMBER_CTYPE_(YSingle, Floating, YSingleTypeOf);
Y_MEMBER_CTYPE_(YDouble, Floating, YDoubleTypeOf);
Y_MEMBER_CTYPE_(HYString, Text, YStringTypeOf);
#undef Y_MEMBER_CTYPE_

namespace kit_detail {

constexpr YConstValue IntConstant(YInt64 value) {
  YConstValue result{};
  result.u.value = value;
  return result;
}
constexpr YConstValue RealConstant(double value) {
  YConstValue result{};
  result.realValue = value;
  return result;
}
constexpr YConstValue TextConstant(const YWChar* text) {
  YConstValue result{};
  result.u.text = text;
  return result;
}

// Called only where a constant does not fit its row: reaching it in a
// constant evaluation makes the row fail to compile.
inline void ConstantOutOfField(const char*) {}

template <typename C>
consteval YInt64 FitInteger(auto value) {
  using Stored = std::conditional_t<std::is_enum_v<C>, YInt32, C>;
  if constexpr (std::is_enum_v<C>) {
    if (!std::in_range<Stored>(value)) ConstantOutOfField("the value does not fit the field");
  } else {
    if (!std::in_range<C>(value)) ConstantOutOfField("the value does not fit the field");
  }
  return static_cast<YInt64>(value);
}

}  // namespace kit_detail

// ---- Standard values and member procedures ------------------------------------------

// Raw member constants, for standard-value tables ({u"Meter", ConstInt(1)})
// and rows whose constants are not checked against a field.
constexpr YConstValue ConstInt(YInt64 value) { return kit_detail::IntConstant(value); }
constexpr YConstValue ConstText(const YWChar* text) { return kit_detail::TextConstant(text); }
constexpr YConstValue ConstReal(double value) { return kit_detail::RealConstant(value); }

// A property's get, set or reset procedure in the generic form its member
// record keeps (Procs below).  The property code calls a procedure through
// one pointer type per form: the owner as HYObject, then each parameter in
// its generic form (a pointer as void* or const void*, a float or double as
// itself, any other value as the unsigned integer of its size).  The record
// therefore keeps a thunk of exactly that type, which hands the arguments on
// to kProc in its own types; a call never goes through a pointer of another
// function type.  A YMemberProc (NoHook: NULL) is kept as it is.
namespace kit_detail {

template <typename A>
struct GenericParameter {
  static_assert(std::is_integral_v<A> || std::is_enum_v<A>, "a member procedure's parameter");
  using type = std::conditional_t<
      sizeof(A) == 1, YUInt8,
      std::conditional_t<sizeof(A) == 2, YUInt16, std::conditional_t<sizeof(A) == 4, YUInt32, YUInt64>>>;
  static_assert(sizeof(type) == sizeof(A));
};
template <typename T>
struct GenericParameter<T*> {
  using type = std::conditional_t<std::is_const_v<T>, const void*, void*>;
};
template <>
struct GenericParameter<float> {
  using type = float;
};
template <>
struct GenericParameter<double> {
  using type = double;
};

template <typename A>
using Generic = typename GenericParameter<A>::type;

template <auto kProc, typename R, typename H, typename... A>
struct MemberThunk {
  static R Call(HYObject hOwner, Generic<A>... values) noexcept {
    return kProc(reinterpret_cast<H>(hOwner), static_cast<A>(values)...);
  }
};

template <auto kProc, typename R, typename H, typename... A>
YMemberProc ThunkOf(R (*)(H, A...) noexcept) {
  return reinterpret_cast<YMemberProc>(&MemberThunk<kProc, R, H, A...>::Call);
}
template <auto kProc, typename R, typename H, typename... A>
YMemberProc ThunkOf(R (*)(H, A...)) {
  return reinterpret_cast<YMemberProc>(&MemberThunk<kProc, R, H, A...>::Call);
}

}  // namespace kit_detail

template <auto kProc>
YMemberProc MemberProc() {
  if constexpr (std::is_same_v<decltype(kProc), YMemberProc>) {
    return kProc;
  } else {
    return kit_detail::ThunkOf<kProc>(kProc);
  }
}

// The constants a row of C type C (of value kind kKind) accepts: integral
// values for integer rows (not bool, not floating), bool or integral values
// for Boolean rows, floating values for floating rows, texts for text rows,
// raw YConstValue constants for other rows.
template <MemberValueKind kKind, typename V>
concept MemberConstant =
    (kKind == MemberValueKind::Integer && std::integral<V> && !std::same_as<V, bool>) ||
    (kKind == MemberValueKind::Boolean && (std::integral<V>)) ||
    (kKind == MemberValueKind::Floating && std::floating_point<V>) ||
    (kKind == MemberValueKind::Text && std::convertible_to<V, const YWChar*> && !std::integral<V>) ||
    (kKind == MemberValueKind::Other && std::same_as<V, YConstValue>);

// A placeholder for a parameter list's missing default, minimum or maximum.
struct NoConstant {};
#define Y_NO_VALUE (::ycore::NoConstant{})

// The member records of a type: the rows and their count, taken from an array.
struct MemberList {
  const YMemberInfo* rows = nullptr;
  YInt32 count = 0;
  constexpr MemberList() = default;
  template <std::size_t kCount>
  constexpr MemberList(const YMemberInfo (&arRows)[kCount]) : rows(arRows), count(static_cast<YInt32>(kCount)) {
    static_assert(kCount <= 0x7fffffff, "member table too long");
  }
};

// ---- Typed rows -------------------------------------------------------------------

// One member record of a field whose C type is C: each setter returns the
// row with the attribute it sets, and the row converts to the YMemberInfo
// it describes.  Default, Min and Max are evaluated at compile time: a
// constant of the wrong kind does not name a setter, one that does not fit
// the field or a default outside [minimum, maximum] fails the constant
// evaluation.
template <typename C, MemberValueKind kKind = MemberCType<C>::kind>
struct TypedRow : YMemberInfo {
  using CType = C;
  static constexpr MemberValueKind kind = kKind;

  constexpr TypedRow(const YWChar* szName, YSizeType offset, YTypeOfProc pValueTypeOf) : YMemberInfo{} {
    name = szName;
    valueTypeOf = pValueTypeOf;
    valueOffset = offset;
  }

  constexpr TypedRow Attributes(YAttributes value) const {
    TypedRow row = *this;
    row.attributes |= value;
    return row;
  }
  constexpr TypedRow Public() const { return Attributes(yaPublic); }
  constexpr TypedRow ReadOnly() const { return Attributes(yaNoWrite); }
  constexpr TypedRow Id(YUInt16 value) const {
    TypedRow row = *this;
    row.id = value;
    return row;
  }
  constexpr TypedRow Format(const YWChar* value) const {
    TypedRow row = *this;
    row.format = value;
    return row;
  }
  template <typename V>
    requires MemberConstant<kKind, V>
  consteval TypedRow Default(V value) const {
    TypedRow row = Attributes(yaDefaultValue);
    row.defaultValue = Constant(value);
    row.CheckOrder();
    return row;
  }
  template <typename V>
    requires MemberConstant<kKind, V>
  consteval TypedRow Min(V value) const {
    TypedRow row = Attributes(yaMinValue);
    row.minValue = Constant(value);
    row.CheckOrder();
    return row;
  }
  template <typename V>
    requires MemberConstant<kKind, V>
  consteval TypedRow Max(V value) const {
    TypedRow row = Attributes(yaMaxValue);
    row.maxValue = Constant(value);
    row.CheckOrder();
    return row;
  }
  constexpr TypedRow Default(NoConstant) const { return *this; }
  constexpr TypedRow Min(NoConstant) const { return *this; }
  constexpr TypedRow Max(NoConstant) const { return *this; }
  template <typename Lo, typename Hi>
    requires MemberConstant<kKind, Lo> && MemberConstant<kKind, Hi>
  consteval TypedRow Range(Lo minimum, Hi maximum) const {
    return Min(minimum).Max(maximum);
  }
  template <YInt32 kCount>
  constexpr TypedRow StdValues(const YStdValue (&values)[kCount], bool exclusive = false) const {
    TypedRow row = Attributes(exclusive ? (yaStdValues | yaStdValuesExclusive) : yaStdValues);
    row.stdValues = values;
    row.stdValueCount = kCount;
    return row;
  }
  constexpr TypedRow StdValues(NoConstant) const { return *this; }
  constexpr TypedRow Array(YSizeType lengthOffset) const {
    TypedRow row = Attributes(yaArray);
    row.valuesLengthOffset = lengthOffset;
    return row;
  }
  constexpr TypedRow Nullable(YSizeType hasValueOffset_) const {
    TypedRow row = Attributes(yaNullable);
    row.hasValueOffset = hasValueOffset_;
    return row;
  }
  constexpr TypedRow Static(C* pValue, YInt32* pValuesLength = nullptr, YBoolean* pHasValue = nullptr) const {
    TypedRow row = Attributes(yaStatic);
    row.staticValue = pValue;
    row.staticValuesLength = pValuesLength;
    row.staticHasValue = pHasValue;
    return row;
  }
  constexpr TypedRow Procs(YMemberProc get, YMemberProc set, YMemberProc reset = nullptr) const {
    TypedRow row = *this;
    row.getProc = get;
    row.setProc = set;
    row.resetProc = reset;
    return row;
  }

 private:
  template <typename V>
  static consteval YConstValue Constant(V value) {
    if constexpr (kKind == MemberValueKind::Integer) {
      return kit_detail::IntConstant(kit_detail::FitInteger<C>(value));
    } else if constexpr (kKind == MemberValueKind::Boolean) {
      if (!(value == 0 || value == 1)) kit_detail::ConstantOutOfField("a Boolean is 0 or 1");
      return kit_detail::IntConstant(value ? 1 : 0);
    } else if constexpr (kKind == MemberValueKind::Floating) {
      return kit_detail::RealConstant(static_cast<double>(value));
    } else if constexpr (kKind == MemberValueKind::Text) {
      return kit_detail::TextConstant(value);
    } else {
      return value;
    }
  }

  // Minimum <= default <= maximum, and minimum <= maximum, for the numbers.
  consteval void CheckOrder() const {
    auto below = [](const YConstValue& a, const YConstValue& b) {
      if constexpr (kKind == MemberValueKind::Floating) {
        return a.realValue < b.realValue;
      } else if constexpr (std::is_unsigned_v<C>) {
        return static_cast<YUInt64>(a.u.value) < static_cast<YUInt64>(b.u.value);
      } else {
        return a.u.value < b.u.value;
      }
    };
    if constexpr (kKind == MemberValueKind::Integer || kKind == MemberValueKind::Boolean ||
                  kKind == MemberValueKind::Floating) {
      bool hasDefault = (attributes & yaDefaultValue) != 0;
      bool hasMin = (attributes & yaMinValue) != 0;
      bool hasMax = (attributes & yaMaxValue) != 0;
      if (hasMin && hasMax && below(maxValue, minValue)) kit_detail::ConstantOutOfField("maximum below minimum");
      if (hasDefault && hasMin && below(defaultValue, minValue)) kit_detail::ConstantOutOfField("default below minimum");
      if (hasDefault && hasMax && below(maxValue, defaultValue)) kit_detail::ConstantOutOfField("default above maximum");
    }
  }
};

// The row of a field of C type C at offset; the value type is the C type's
// own unless given (a Boolean, an enum, a handle or a type of one's own).
template <typename C, MemberValueKind kKind = MemberCType<C>::kind>
constexpr TypedRow<C, kKind> TypedMember(const YWChar* szName, YSizeType offset,
                                         YTypeOfProc pValueTypeOf = MemberCType<C>::typeOf) {
  return TypedRow<C, kKind>(szName, offset, pValueTypeOf);
}

// The row of a field whose C type has a value type of its own.
template <typename C>
constexpr TypedRow<C> OwnTypedMember(const YWChar* szName, YSizeType offset) {
  static_assert(MemberCType<C>::hasTypeOf, "this C type has no value type of its own: use Y_MEMBER_OF");
  return TypedRow<C>(szName, offset, MemberCType<C>::typeOf);
}

// A YBoolean field: the C type of YInt32 with the Boolean kind and type.
template <typename C>
constexpr TypedRow<C, MemberValueKind::Boolean> BooleanMember(const YWChar* szName, YSizeType offset,
                                                             YTypeOfProc pValueTypeOf = YBooleanTypeOf) {
  static_assert(std::is_same_v<C, YBoolean>, "a Boolean member's field is a YBoolean");
  return TypedRow<C, MemberValueKind::Boolean>(szName, offset, pValueTypeOf);
}

}  // namespace ycore

// The row of Owner::field named name, its value type taken from the field's
// C type:  Y_MEMBER(Foo_, width, u"Width").Public().Id(3).Default(5).Range(0, 100)
#define Y_MEMBER(Owner, field, name) \
  ::ycore::OwnTypedMember<decltype(Owner::field)>(name, offsetof(Owner, field))
// The same with the value type given: enums, handles, types of one's own.
#define Y_MEMBER_OF(Owner, field, name, valueTypeOf) \
  ::ycore::TypedMember<decltype(Owner::field)>(name, offsetof(Owner, field), valueTypeOf)
// The row of a YBoolean field.
#define Y_BOOLEAN_MEMBER(Owner, field, name) \
  ::ycore::BooleanMember<decltype(Owner::field)>(name, offsetof(Owner, field))
// The row of a static member held in variable.
#define Y_STATIC_MEMBER(variable, name) \
  ::ycore::OwnTypedMember<std::remove_cv_t<decltype(variable)>>(name, 0).Static(&(variable))
// The same rows named as their field:  Y_FIELD_MEMBER(YPoint, X) is the row
// of YPoint::X named "X".  A row whose name is not its field's (a field of a
// block, a public name of its own) is a Y_MEMBER row with its name.
#define Y_FIELD_MEMBER(Owner, field) Y_MEMBER(Owner, field, u"" #field)
#define Y_FIELD_MEMBER_OF(Owner, field, valueTypeOf) Y_MEMBER_OF(Owner, field, u"" #field, valueTypeOf)
#define Y_BOOLEAN_FIELD_MEMBER(Owner, field) Y_BOOLEAN_MEMBER(Owner, field, u"" #field)

// ---- Parameter rows -----------------------------------------------------------------
//
// A parameter's value type is given by a value-type tag, a name in
// ycore::param: the C types below, or a tag of one's own declared with
// Y_PARAMETER_VALUE_TYPE.  The tag gives the field's C type, the member's
// value type and the kind its default and range are checked as.

namespace ycore::param {

// A value-type tag: the field's C type, the member's value type and the kind
// its constants are checked as.
template <typename C, YTypeOfProc kTypeOf, MemberValueKind kKind = MemberCType<C>::kind>
struct ValueType {
  using CType = C;
  static constexpr YTypeOfProc typeOf = kTypeOf;
  static constexpr MemberValueKind kind = kKind;
};

using YInt8 = ValueType<::YInt8, YInt8TypeOf>;
using YUInt8 = ValueType<::YUInt8, YUInt8TypeOf>;
using YInt16 = ValueType<::YInt16, YInt16TypeOf>;
using YUInt16 = ValueType<::YUInt16, YUInt16TypeOf>;
using YInt32 = ValueType<::YInt32, YInt32TypeOf>;
using YUInt32 = ValueType<::YUInt32, YUInt32TypeOf>;
using YInt64 = ValueType<::YInt64, YInt64TypeOf>;
using YUInt64 = ValueType<::YUInt64, YUInt64TypeOf>;
using YBoolean = ValueType<::YBoolean, YBooleanTypeOf, MemberValueKind::Boolean>;
using YSingle = ValueType<::YSingle, YSingleTypeOf>;
using YDouble = ValueType<::YDouble, YDoubleTypeOf>;
using HYString = ValueType<::HYString, YStringTypeOf>;

}  // namespace ycore::param

namespace ycore {

// The row of a field of C type Field whose value type and constant kind are
// the tag's; the field must be of the tag's C type.
template <typename Tag, typename Field>
constexpr TypedRow<typename Tag::CType, Tag::kind> ParameterMember(const YWChar* szName, YSizeType offset) {
  static_assert(std::is_same_v<typename Tag::CType, Field>, "the field is not of the tag's C type");
  return TypedRow<typename Tag::CType, Tag::kind>(szName, offset, Tag::typeOf);
}

}  // namespace ycore

// The row of Owner::field named name, its value type given by a value-type
// tag: the row of a parameter list, whose fields are declared from the same
// tags (a YBoolean field is told from a YInt32 one only by its tag).
//   Y_PARAMETER_MEMBER(Foo_, Params.Speed, u"Params.Speed", ::ycore::param::YInt32).Public().Id(7)
#define Y_PARAMETER_MEMBER(Owner, field, name, Tag) \
  ::ycore::ParameterMember<Tag, decltype(Owner::field)>(name, offsetof(Owner, field))

// Declares a value-type tag of one's own in ycore::param (at global scope).
#define Y_PARAMETER_VALUE_TYPE(Tag, CType, valueTypeOf) \
  namespace ycore::param {                              \
  using Tag = ValueType<CType, valueTypeOf>;            \
  }                                                     \
  static_assert(true, "")

// ---- Parameter blocks ----------------------------------------------------------------
//
// A parameter block is a structure of parameters held by the owner as one
// field; its list has one X-macro row per parameter, with a context argument
// c that the expanding macro chooses:
//
//   #define FINE_PARAMETERS(X, c)  (each line but the last ends in a backslash)
//     X(c, Speed, YInt32, 101, 5, 0, 100)
//     X(c, Fast, YBoolean, 102, 1, Y_NO_VALUE, Y_NO_VALUE)
//
//   struct FooFine { FINE_PARAMETERS(Y_PARAMETER_BLOCK_FIELD, ~) };
//   struct Foo_ { YObject_ header; FooFine Fine; };
//   YMemberInfo kFooMembers[] = { FINE_PARAMETERS(Y_PARAMETER_BLOCK_ROW, (Foo_, Fine)) };
//   constexpr YInt32 kFineCount = 0 FINE_PARAMETERS(Y_PARAMETER_COUNT, ~);
//
// Each row gives the name, the value-type tag, the id, the default, the
// minimum and the maximum (Y_NO_VALUE where there is none).  The field is
// the row's name, the member is named "Fine.Speed" (the block's field, a '.'
// and the parameter's field), public, with its id, default and range.

// The field of a block row.
#define Y_PARAMETER_BLOCK_FIELD(c, name, tag, id, def, lo, hi) ::ycore::param::tag::CType name;
// The member row of a block row, c the owner and its block field in parentheses.
#define Y_PARAMETER_BLOCK_ROW(c, name, tag, id, def, lo, hi) \
  Y_PARAMETER_BLOCK_ROW_(Y_PARAMETER_BLOCK_UNPACK_ c, name, tag, id, def, lo, hi)
// One for each row of a parameter list: 0 LIST(Y_PARAMETER_COUNT, ~) is its length.
#define Y_PARAMETER_COUNT(c, ...) +1
// The id of each row of a parameter list, with a comma: { LIST(Y_PARAMETER_ID, ~) }.
#define Y_PARAMETER_ID(c, name, tag, id, ...) static_cast<YUInt16>(id),

#define Y_PARAMETER_BLOCK_UNPACK_(owner, block) owner, block
#define Y_PARAMETER_BLOCK_ROW_(...) Y_PARAMETER_BLOCK_ROW_IN_(__VA_ARGS__)
#define Y_PARAMETER_BLOCK_ROW_IN_(owner, block, name, tag, id, def, lo, hi)                  \
  Y_PARAMETER_MEMBER(owner, block.name, u"" #block "." #name, ::ycore::param::tag).Public() \
      .Id(id)                                                                              \
      .Default(def)                                                                        \
      .Min(lo)                                                                             \
      .Max(hi),

// ---- Blocks that share one parameter list ---------------------------------------------
//
// Where several blocks of an owner hold the same parameters (the same fields,
// value types, defaults and ranges, each block under a name and ids of its
// own), one list serves them all.  Its rows carry three more columns: the
// attributes, the hook (a name the block's description defines: the set
// procedure the row calls, NoHook for none) and the standard values (an
// array, or Y_NO_VALUE):
//
//   #define LENS_PARAMETERS(X, c)  (each line but the last ends in a backslash)
//     X(c, Zoom, YInt32, 301, 1, 1, 8, yaPublic, NoHook, Y_NO_VALUE)
//     X(c, Mode, YUInt32, 302, 0, Y_NO_VALUE, Y_NO_VALUE, yaPublic, Mode, kLensModes)
//
//   struct FrontLens : ycore::ParameterBlock<0> {
//     static constexpr auto Mode = &CameraSetFrontMode;
//   };
//   struct RearLens : ycore::ParameterBlock<1000> {  // ids 1301, 1302
//     static constexpr auto Mode = &CameraSetRearMode;
//     // The rear block's Mode is not public.
//     static constexpr YAttributes Attributes(YUInt16 id, YAttributes attributes) {
//       return id == 302 ? (attributes & ~static_cast<YAttributes>(yaPublic)) : attributes;
//     }
//   };
//   YMemberInfo kCameraMembers[] = {
//       LENS_PARAMETERS(Y_SHARED_BLOCK_ROW, (Camera_, front, Front, FrontLens))  // "Front.Zoom", ...
//       LENS_PARAMETERS(Y_SHARED_BLOCK_ROW, (Camera_, rear, Rear, RearLens))     // "Rear.Zoom", ...
//   };
//
// The context names the owner, the block's field, the block's public name
// and its description.  A row's field may be a path inside the block
// (Params.Zoom: the member "Front.Params.Zoom" of front.Params.Zoom).

namespace ycore {

// The description of a block of a shared parameter list: the offset added
// to the list's ids, the hooks its rows name (NoHook: none; a block adds its
// own as static members) and the attributes of a row, given its list id (a
// block whose rows differ from the list's hides this function).
template <YUInt16 kIdOffset>
struct ParameterBlock {
  static constexpr YUInt16 idOffset = kIdOffset;
  static constexpr YMemberProc NoHook = nullptr;
  static constexpr YAttributes Attributes(YUInt16, YAttributes attributes) { return attributes; }
};

}  // namespace ycore

// The member row of a shared list's row for the block c describes: c is
// (owner, block field, block name, block description).
#define Y_SHARED_BLOCK_ROW(c, field, tag, id, def, lo, hi, attributes, hook, stdValues) \
  Y_SHARED_BLOCK_ROW_(Y_SHARED_BLOCK_UNPACK_ c, field, tag, id, def, lo, hi, attributes, hook, stdValues)

#define Y_SHARED_BLOCK_UNPACK_(owner, member, blockName, Block) owner, member, blockName, Block
#define Y_SHARED_BLOCK_ROW_(...) Y_SHARED_BLOCK_ROW_IN_(__VA_ARGS__)
#define Y_SHARED_BLOCK_ROW_IN_(owner, member, blockName, Block, field, tag, id, def, lo, hi, attributes, hook, \
                               stdValues)                                                                   \
  Y_PARAMETER_MEMBER(owner, member.field, u"" #blockName "." #field, ::ycore::param::tag)                   \
      .Id(static_cast<YUInt16>((id) + Block::idOffset))                                                     \
      .Attributes(Block::Attributes(id, attributes))                                                        \
      .Default(def)                                                                                         \
      .Min(lo)                                                                                              \
      .Max(hi)                                                                                              \
      .StdValues(stdValues)                                                                                 \
      .Procs(nullptr, ::ycore::MemberProc<Block::hook>()),
