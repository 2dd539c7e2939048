import { ContactsView } from './contacts/ContactsView';
import { SharedView } from './share/SharedView';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { TagView } from './tags/TagView';
import { TagsView } from './tags/TagsView';
import { EmptyState } from '../ui/EmptyState';
import { CalendarView } from './calendar/CalendarView';
import { FocusView } from './focus/FocusView';
import { ListView } from './lists/ListView';
import { LazySettings } from './settings/LazySettings';
import { TasksView } from './lists/TasksView';
import { NotesView } from './notes/NotesView';
import { NoteView } from './notes/NoteView';
import { TodayView } from './today/TodayView';

/** The detail area's content for the current view. */
export function ViewRouter() {
  const view = useStore(appStore, (s) => s.view);
  const top = useStore(appStore, (s) => s.settings.place === 'top');
  const id = view ?? (top ? 'today' : null);
  if (id == null) {
    return <EmptyState icon="panelOpen" title="Brisel" text="Elegí algo del panel para verlo acá." />;
  }
  if (id === 'tags') return <TagsView />;
  if (id === 'contacts') return <ContactsView />;
  if (id === 'shared') return <SharedView />;
  if (id.startsWith('tag:')) return <TagView key={id} name={id.slice(4)} />;
  if (id === 'today') return <TodayView />;
  if (id === 'notes') return <NotesView />;
  if (id.startsWith('note:')) return <NoteView key={id} id={id.slice(5)} />;
  if (id === 'tasks') return <TasksView />;
  if (id === 'calendar') return <CalendarView />;
  if (id === 'focus') return <FocusView />;
  if (id.startsWith('list:')) return <ListView key={id} id={id.slice(5)} />;
  if (id === 'settings' || id === 'clouds') return <LazySettings />;
  return null;
}
