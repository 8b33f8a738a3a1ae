#pragma once
// One shared instance of a plain data class, made on first use and never released.
#include <memory>

template <class T>
class SingletonData {
 public:
  /// The stored instance; the first call makes one with T's parameterless constructor.
  static T* Instance() {
    if (!instance) instance = std::make_unique<T>();
    return instance.get();
  }
  /// Replaces the stored instance (the record read back from storage, for example).
  static void SetInstance(std::unique_ptr<T> value) { instance = std::move(value); }

 private:
  static inline std::unique_ptr<T> instance;
};
