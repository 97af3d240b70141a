/*
 * Connects C++ fields and methods to scene data. FieldCodec picks, at compile time and by field
 * type, how a value is read from JSON and how it is copied; Reflector::field wraps that in
 * functions stored in the TypeInfo, and Reflector::method does the same for calls by name with
 * Value arguments. A read returns an empty text on success, else a message to which its callers
 * add the place. The first call of a component's staticType runs the body after VB_REFLECT to fill
 * in the TypeInfo, which is then kept for the rest of the program.
 */
#pragma once
// Reading scene data into fields and copying fields between components. Include
// this in the .cpp that defines a component's reflect().
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/scene/event_list.h"
#include "engine/scene/field_reader.h"

namespace vb {

using Json = nlohmann::json;

// Names of an enum's values in order, for scene files: VB_ENUM_NAMES(Ease, "Linear", ...).
template <class E>
struct EnumNames {
  // Without names, the enum codec takes whole numbers but no texts.
  static constexpr bool defined = false;
};
// Use it at global scope or in namespace vb, before a field of type E is registered. Names go by
// position, the first standing for value 0, so the enum must count up from 0 without gaps and the
// list must change along with it.
#define VB_ENUM_NAMES(E, ...)                               \
  template <>                                               \
  struct vb::EnumNames<E> {                                 \
    static constexpr bool defined = true;                   \
    static const std::vector<std::string>& names() {        \
      static const std::vector<std::string> n{__VA_ARGS__}; \
      return n;                                             \
    }                                                       \
  }

// How one field type is read from scene data and copied. Specialise for new types.
template <class T, class Enable = void>
struct FieldCodec;

// For types that hold no references into the object tree, so plain assignment is a full copy and
// there is nothing to remap.
template <class T>
struct FieldCodecCopyAssign {
  static void copy(T& to, const T& from, const CopyRemapper&) { to = from; }
};

template <>
struct FieldCodec<bool> : FieldCodecCopyAssign<bool> {
  static std::string read(const Json& j, bool& out, FieldReader&) {
    if (!j.is_boolean()) return "expected true or false";
    out = j.get<bool>();
    return {};
  }
};

// bool counts as arithmetic in C++ but is left to its own codec, which refuses 0 and 1.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> : FieldCodecCopyAssign<T> {
  static std::string read(const Json& j, T& out, FieldReader&) {
    if (!j.is_number()) return "expected a number";
    if constexpr (std::is_integral_v<T>) {
      // is_number also holds for 3.5, and get would cut that to 3. 3.0 is refused as well, because
      // the parser stores it as a floating-point number.
      if (!j.is_number_integer()) return "expected a whole number";
      out = j.get<T>();
    } else {
      out = j.get<T>();
    }
    return {};
  }
};

// With names defined, a text gives the index of its name: the second name in the list becomes
// value 1. An unknown name returns a message listing the valid ones. A whole number is taken with
// or without names.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> : FieldCodecCopyAssign<T> {
  static std::string read(const Json& j, T& out, FieldReader&) {
    if constexpr (EnumNames<T>::defined) {
      if (j.is_string()) {
        const auto& names = EnumNames<T>::names();
        for (std::size_t i = 0; i < names.size(); ++i)
          if (names[i] == j.get<std::string>()) {
            out = static_cast<T>(i);
            return {};
          }
        std::string all;
        for (const auto& n : names) all += (all.empty() ? "" : ", ") + n;
        return "unknown value '" + j.get<std::string>() + "' (one of: " + all + ")";
      }
    }
    if (j.is_number_integer()) {
      out = static_cast<T>(j.get<int>());
      return {};
    }
    return "expected the name of a value";
  }
};

template <>
struct FieldCodec<std::string> : FieldCodecCopyAssign<std::string> {
  static std::string read(const Json& j, std::string& out, FieldReader&) {
    if (!j.is_string()) return "expected a text";
    out = j.get<std::string>();
    return {};
  }
};

// [x, y] or [x, y, z]; a missing z stays 0.
std::string readVector(const Json& j, float* out, int minCount, int maxCount);
// "#RRGGBB", "#RRGGBBAA" (the "#" optional) or [r, g, b(, a)] in 0..1.
std::string readColor(const Json& j, Color& out);

template <>
struct FieldCodec<Vec2> : FieldCodecCopyAssign<Vec2> {
  // Passing the address of x relies on the members being floats that lie one after the other in
  // the order of the JSON list. The codecs for Vec3 and Rect depend on the same layout, so members
  // must not be reordered or put in between.
  static std::string read(const Json& j, Vec2& out, FieldReader&) { return readVector(j, &out.x, 2, 2); }
};
template <>
struct FieldCodec<Vec3> : FieldCodecCopyAssign<Vec3> {
  static std::string read(const Json& j, Vec3& out, FieldReader&) { return readVector(j, &out.x, 2, 3); }
};
template <>
struct FieldCodec<Rect> : FieldCodecCopyAssign<Rect> {
  static std::string read(const Json& j, Rect& out, FieldReader&) { return readVector(j, &out.x, 4, 4); }
};
template <>
struct FieldCodec<Color> : FieldCodecCopyAssign<Color> {
  static std::string read(const Json& j, Color& out, FieldReader&) { return readColor(j, out); }
};

// Reads and copies a list through the codec of its element type, so lists of references or of
// lists work too.
template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string read(const Json& j, std::vector<T>& out, FieldReader& reader) {
    if (!j.is_array()) return "expected a list";
    // Items are read into a new list that replaces out once all have succeeded. A bad item
    // therefore leaves the field unchanged, and a list in a scene file replaces a template's list
    // instead of adding to it.
    std::vector<T> items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      std::string e = FieldCodec<T>::read(j[i], items[i], reader);
      // Messages nest: a text in the third entry of a list of Vec2 gives "item 2: item 0 is not a
      // number".
      if (!e.empty()) return "item " + std::to_string(i) + ": " + e;
    }
    out = std::move(items);
    return {};
  }
  // Goes item by item instead of assigning the list, so that handles inside it are remapped to the
  // copy.
  static void copy(std::vector<T>& to, const std::vector<T>& from, const CopyRemapper& map) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<T>::copy(to[i], from[i], map);
  }
};

// Loads a template file for a reference written "@templates/name.json".
Object* loadTemplateReference(const std::string& path, std::string& error);

// Null clears the reference and counts as success. A text starting with "@" names a template;
// other texts are resolved among the objects of the file and then of the world.
template <>
struct FieldCodec<Handle<Object>> {
  static std::string read(const Json& j, Handle<Object>& out, FieldReader& reader) {
    if (j.is_null()) {
      out.reset();
      return {};
    }
    if (!j.is_string()) return "expected a reference to an object";
    std::string ref = j.get<std::string>(), error;
    Object* o =
        !ref.empty() && ref[0] == '@' ? loadTemplateReference(ref.substr(1), error) : reader.resolveObject(ref, error);
    if (!o) return error;
    out = Handle<Object>(o);
    return {};
  }
  // A handle whose object is gone is copied as an empty one.
  static void copy(Handle<Object>& to, const Handle<Object>& from, const CopyRemapper& map) {
    Object* o = from.get();
    to = o ? Handle<Object>(map.map(o)) : Handle<Object>();
  }
};

// A reference to a component: the object reference, and the field's type picks the component.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  // The component has to exist by now, which is why a file's fields are read after its objects and
  // components are built.
  static std::string read(const Json& j, Handle<T>& out, FieldReader& reader) {
    Handle<Object> object;
    std::string e = FieldCodec<Handle<Object>>::read(j, object, reader);
    if (!e.empty()) return e;
    if (!object) {
      out.reset();
      return {};
    }
    T* c = object->getComponent<T>();
    if (!c) return "object '" + object->name() + "' has no " + T::staticType().name;
    out = Handle<T>(c);
    return {};
  }
  static void copy(Handle<T>& to, const Handle<T>& from, const CopyRemapper& map) {
    T* c = from.get();
    // The remapper works on Component pointers, so the result is cast back to T; a result of
    // another type leaves the handle empty.
    to = c ? Handle<T>(dynamic_cast<T*>(map.map(static_cast<Component*>(c)))) : Handle<T>();
  }
};

template <>
struct FieldCodec<EventList> {
  static std::string read(const Json& j, EventList& out, FieldReader& reader);
  static void copy(EventList& to, const EventList& from, const CopyRemapper& map);
};

// A scene constant: true/false, whole numbers, numbers, texts.
Value jsonToValue(const Json& j);

// Registers a member under the key used in scene files. The stored functions keep the member
// pointer and cast the component to T unchecked, so they may be called on nothing but a T or a
// type derived from it; for copy this goes for both components.
template <class T>
template <class M>
Reflector<T>& Reflector<T>::field(const std::string& name, M T::*member) {
  FieldInfo f;
  f.name = name;
  f.read = [member](Component& c, const Json& j, FieldReader& reader) {
    return FieldCodec<M>::read(j, static_cast<T&>(c).*member, reader);
  };
  f.copy = [member](Component& to, const Component& from, const CopyRemapper& map) {
    FieldCodec<M>::copy(static_cast<T&>(to).*member, static_cast<const T&>(from).*member, map);
  };
  info_.fields.push_back(std::move(f));
  return *this;
}

template <class T>
template <class R, class... A>
Reflector<T>& Reflector<T>::method(const std::string& name, R (T::*fn)(A...)) {
  static_assert(sizeof...(A) <= 1 || std::is_same_v<R, Routine>, "methods called by name take at most one argument");
  MethodInfo m;
  m.name = name;
  m.arity = static_cast<int>(sizeof...(A));
  if constexpr (std::is_same_v<R, Routine>) {
    m.routine = [fn](Component& c, const std::vector<Value>& args) -> Routine {
      // A wrong number of arguments, or one that does not convert, gives an empty Routine and the
      // method is not started.
      if (args.size() != sizeof...(A)) return Routine();
      std::tuple<std::remove_cvref_t<A>...> values;
      bool ok = true;
      std::size_t i = 0;
      // Converts from left to right, so args[i] stays in step with its parameter, and stops
      // converting at the first failure.
      std::apply([&](auto&... v) { ((ok = ok && valueTo(args[i++], v)), ...); }, values);
      if (!ok) return Routine();
      return std::apply([&](auto&... v) { return (static_cast<T&>(c).*fn)(v...); }, values);
    };
  } else {
    m.call = [fn](Component& c, const Value& arg) {
      if constexpr (sizeof...(A) == 0) {
        (void)arg;
        (static_cast<T&>(c).*fn)();
      } else {
        // Holds a plain value even where the method takes a const reference. If the argument does
        // not convert, the method is not called.
        std::tuple<std::remove_cvref_t<A>...> values;
        if (!valueTo(arg, std::get<0>(values))) return;
        (static_cast<T&>(c).*fn)(std::get<0>(values));
      }
    };
  }
  info_.methods.push_back(std::move(m));
  return *this;
}

// Builds the type information of T once; used by VB_REFLECT.
template <class T>
TypeInfo makeTypeInfo(const char* name) {
  TypeInfo info;
  // The macro passes the type as written, so "game::Spinner" is cut down to "Spinner", the name
  // scene files use.
  std::string qualified = name;
  std::size_t colon = qualified.rfind("::");
  info.name = colon == std::string::npos ? qualified : qualified.substr(colon + 2);
  // T must name its base class as Super. Asking for the base's type information builds that first.
  info.base = &T::Super::staticType();
  info.contactHooks = ContactHookProbe::of<T>();
  // Types that are abstract or lack a default constructor get no factory; instantiate logs an
  // error when it meets one.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.factory = [] { return std::unique_ptr<Component>(new T()); };
  Reflector<T> r(info);
  T::reflect(r);
  return info;
}

// Defines a component's type information; the body that follows registers its
// fields and methods through `r`:
//   VB_REFLECT(Spinner) { r.field("speed", &Spinner::speed).method("spin", &Spinner::spin); }
#define VB_REFLECT(T)                                             \
  const ::vb::TypeInfo& T::staticType() {                         \
    static const ::vb::TypeInfo info = ::vb::makeTypeInfo<T>(#T); \
    return info;                                                  \
  }                                                               \
  void T::reflect([[maybe_unused]] ::vb::Reflector<T>& r)

}  // namespace vb
