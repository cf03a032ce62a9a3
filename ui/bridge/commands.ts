/**
 * Every host command the interface sends, the one list of them: the host's own tests hold its command table
 * against it. `app_ready` is sent by the inline script of `index.html`, which runs before any module loads.
 */
export const hostCommands = [
  'app_ready',
  'boot',
  'centre_call',
  'library_keep_unreadable',
  'library_read',
  'library_save',
  'library_save_changes',
  'library_set_aside',
  'open_data_dir',
  'open_writer',
  'print_page',
  'read_writer',
  'save_bytes',
  'save_text',
  'set_spelling',
  'write_linked',
] as const;

export type HostCommand = (typeof hostCommands)[number];
