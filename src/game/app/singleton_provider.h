#pragma once

namespace qt {

// The one shared instance of T, made with T's default constructor on first use
// and kept for the rest of the run. Every flow state is reached through it.
template <class T>
class SingletonProvider {
  public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

// The same contract, with the instance kept in a static field.
template <class T>
class Singleton {
  public:
    static T& Instance() {
        if (m_Instance == nullptr) {
            m_Instance = new T();
        }
        return *m_Instance;
    }

  private:
    inline static T* m_Instance = nullptr;
};

}  // namespace qt
