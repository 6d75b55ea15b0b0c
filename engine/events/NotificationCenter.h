#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tw {

class Ref;

// Named notifications. An observer is identified by its owner; removing the owner's
// observers (the owner's destructor or cleanup does it for nodes) ends its subscription.
// Observers added or removed while a notification is posted are handled safely.
class NotificationCenter {
public:
    static NotificationCenter& instance();

    // `object`, when given, filters: only posts with that object (or none) reach the observer.
    // A second observer for the same owner and name is ignored (the first one stays).
    void addObserver(const void* owner, const std::string& name, std::function<void(Ref* object)> callback,
                     Ref* object = nullptr);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    bool hasObserver(const void* owner, const std::string& name) const;
    void postNotification(const std::string& name, Ref* object = nullptr);
    void clear();

private:
    struct Observer {
        const void* owner;
        std::string name;
        std::function<void(Ref*)> callback;
        Ref* object;
        bool removed = false;
    };
    void compact();

    std::vector<Observer> observers_;
    int posting_ = 0;
    bool needsCompaction_ = false;
};

}  // namespace tw
